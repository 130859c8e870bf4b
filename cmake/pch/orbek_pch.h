#pragma once
// The shared precompiled header of every Qt target: Qt's modules, the standard library parts
// everyone uses, and the project's own heavy headers (data layer and screen kit). Compiled once
// by orbek_pch (libraries and benchmarks) and once by orbek_pch_test (tests, with GoogleTest).
#include "platform/ui/pch.h"

#include "platform/db/db.h"
#include "platform/ui/components.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form.h"
#include "platform/ui/messages.h"

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string_view>
