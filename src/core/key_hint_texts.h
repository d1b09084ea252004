// The hints the in-world screens draw that name a key the player can rebind, finished by the
// game from the bindings each frame so a drawing never names a default key that is no longer
// bound. A frame nobody filled reads as under the default bindings.
#pragma once

#include <array>
#include <string>

namespace vn {

struct KeyHintTexts {
    std::string packClose = "TAB CLOSE";  // the PvP scoreboard's foot: the pack key closes it
    std::string packFooter = "LMB DRAG   RMB USE/EQUIP   TAB CLOSE";                  // the field pack's foot
    std::string skillTree = "LMB SELECTS ONLY   ENTER / E CONFIRMS   K CLOSE";        // the skill tree's foot
    std::string deployMapTop = "SELECT COORDINATE // E DEPLOY // ESC CLOSE";          // under the map's title
    std::string deployMapFoot = "UP/DOWN MISSION // LEFT/RIGHT DIFFICULTY // E DEPLOY";  // the map's foot
    std::string researchPress = "CLICK PANEL OR PRESS E";  // the research station's experiment card
    std::string offlineRoom = "TAB LOADOUT   K SKILLS";    // the offline safe room's hint bar
    std::string lightOn = "LIGHT F";                        // the info bar's flashlight, on and off
    std::string lightOff = "DARK F";
    std::array<std::string, 3> weaponSlots{"1", "2", "3"};  // the keys over the three firearm slots
};

}  // namespace vn
