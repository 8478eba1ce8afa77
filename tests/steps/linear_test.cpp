#include "steps/steps.h"

#include <gtest/gtest.h>
