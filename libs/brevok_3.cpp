// libBrevok_3: the banking library.
#include "libs/frame_exports.h"
