#pragma once
// The two rules that turn the first two characters of a clock's
// identification into its model and card-number width live with the
// models' traits, each a table (config/clock_identification.h).
#include "config/clock_identification.h"
