#pragma once
// The shared precompiled header of the test executables: the library one with GoogleTest.
#include "cmake/pch/orbek_pch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
