// libBrevok_2: the balance-report library.
#include "libs/frame_exports.h"
