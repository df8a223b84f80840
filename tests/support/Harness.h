#pragma once
// The headless harness lives with the game driver, which the scripted player shares.
#include "tools/driver/Harness.h"
