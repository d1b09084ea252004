// The module levels of a new operative's safe room: every module at level 1 but the fabricator,
// which installs itself at safe room level 2.
#pragma once

#include "core/profile.h"

namespace vn::test {

inline void setNewBaseLevels(Profile& p) {
    p.safeRoomLevel = 1;
    p.workbenchLevel = 1;
    p.fabricatorLevel = 0;
    p.powerCoreLevel = 1;
    p.teleporterLevel = 1;
    p.medBayLevel = 1;
}

inline Profile newBaseProfile() {
    Profile p;
    setNewBaseLevels(p);
    return p;
}

}  // namespace vn::test
