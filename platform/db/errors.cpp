#include "platform/db/errors.h"

namespace orbek {

void Abort() { throw SilentAbort(); }

} // namespace orbek
