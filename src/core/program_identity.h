// What a recorded run must have been made by to replay here: the version, and the digest of
// the search's behaviour (the answers of the search signature, pinned by its test, so that a
// build whose search decides differently names itself differently even at the same version).
#pragma once

#include "core/version.h"

#define DROPLINE_SEARCH_DIGEST "477dce8305b99084"
