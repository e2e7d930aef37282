// The whole screen kit.
#pragma once

#include "screenkit/display.h"
#include "screenkit/help.h"
#include "screenkit/keyboard.h"
#include "screenkit/keys.h"
#include "screenkit/menu.h"
#include "screenkit/sed.h"
#include "screenkit/strtools.h"
#include "screenkit/ted.h"
#include "screenkit/window.h"
