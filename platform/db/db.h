#pragma once
// The whole data-access layer.
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/dataset.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/lines.h"
#include "platform/db/mem_table.h"
#include "platform/db/query.h"
#include "platform/db/row_reader.h"
#include "platform/db/sql_params.h"
#include "platform/db/value.h"
