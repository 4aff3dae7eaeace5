// Makes the application object before the first test of the executable that includes this file,
// as the widget tests need it before their first window.
#pragma once

#include <gtest/gtest.h>

#include "support/gui_support.h"

namespace kesp::testing {

class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override { GuiApp(); }
};

inline ::testing::Environment* const kQtEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace kesp::testing
