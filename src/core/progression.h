// The game model in one include: item catalogue, seeded variants, stacks, blueprints,
// inventory operations and the profile record with its file.
#pragma once

#include "core/inventory.h"
#include "core/item_variants.h"
#include "core/items.h"
#include "core/profile.h"
