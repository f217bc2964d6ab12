// Public header of the project database layer.
#pragma once

#include "criteria.h"
#include "database.h"
#include "errors.h"
#include "recordset.h"
#include "value.h"
