// Runtime helpers in place of the old Basic runtime: numbers, Format, text, twips, colours, folders,
// code page. Include this one header.
#pragma once

#include "platform/vb/codepage.h"
#include "platform/vb/colour.h"
#include "platform/vb/errors.h"
#include "platform/vb/folders.h"
#include "platform/vb/format.h"
#include "platform/vb/kept_files.h"
#include "platform/vb/number.h"
#include "platform/vb/text.h"
#include "platform/vb/twips.h"
