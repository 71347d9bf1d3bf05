/*
 * Checks ViewModel through its setters and getters. A gauge value is held between 0 and its
 * maximum, which is 100 until setMaximum changes it. Writing a cell creates the rows up to it, and
 * reads of untouched names or cells return fallbacks.
 */
#include "common/view_model.h"

#include <gtest/gtest.h>

using kelmora::ViewModel;

TEST(ViewModel, GaugesClampToTheirRange) {
    ViewModel vm;
    vm.setValue("PB", 140);
    EXPECT_EQ(vm.value("PB"), 100);
    vm.setValue("PB", -3);
    EXPECT_EQ(vm.value("PB"), 0);
    vm.setMaximum("PB", 10);
    vm.setValue("PB", 11);
    EXPECT_EQ(vm.value("PB"), 10);
}

TEST(ViewModel, CellsGrowAndUntouchedControlsReportFallbacks) {
    ViewModel vm;
    vm.setCell("LV", 2, 3, "x");
    EXPECT_EQ(vm.rowCount("LV"), 3);
    EXPECT_EQ(vm.cell("LV", 2, 3), "x");
    EXPECT_EQ(vm.cell("LV", 0, 0), "");
    EXPECT_EQ(vm.cell("LV", 9, 0), "");
    EXPECT_TRUE(vm.isVisible("nothing"));
    EXPECT_FALSE(vm.isVisible("nothing", false));
    EXPECT_FALSE(vm.hasText("nothing"));
}
