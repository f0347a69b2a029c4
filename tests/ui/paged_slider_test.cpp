// The paged slider: equal steps between slides, a glide that eases to its target and stops at the
// ends, page steps that add up while a glide is under way, and the enable switch.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/paged_slider.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_types.h"

namespace {

constexpr double kFrame = 1.0 / 60;

class PagedSliderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::register_ui_types(world.types());
        engine::GameObject& row = world.create_object("Row");
        row_rect = row.add_component<engine::RectTransform>();
        row_rect->anchoredPosition = {40, 0};
        for (int i = 0; i < 5; ++i) world.create_object("Slide" + std::to_string(i), &row);
        slider = world.create_object("Strip").add_component<engine::PagedSlider>();
        slider->content = &row;
        slider->slideSpacing = 100;
        world.frame(kFrame);
    }
    // 240 frames are four seconds, long enough for these glides to land, which the exact
    // comparisons afterwards need.
    void settle(int frames = 240) {
        for (int i = 0; i < frames; ++i) world.frame(kFrame);
    }

    engine::World world;
    engine::RectTransform* row_rect = nullptr;
    engine::PagedSlider* slider = nullptr;
};

TEST_F(PagedSliderTest, PagesAreEqualStepsAndTheRowFollowsThePosition) {
    EXPECT_EQ(slider->slide_count(), 5);
    // Five slides leave four gaps, so one step is 1 / 4.
    EXPECT_DOUBLE_EQ(slider->step(), 0.25);
    // No frame runs between the two calls, so the position is still 0 and the second has to build
    // on the first one's target of 0.25.
    slider->next_page();
    slider->next_page();
    EXPECT_EQ(slider->current_page(), 2) << "a second step counts from where the first is heading";
    world.frame(kFrame);
    EXPECT_GT(slider->scroll_position(), 0);
    EXPECT_LT(slider->scroll_position(), 0.5) << "it glides rather than jumps";
    settle();
    EXPECT_DOUBLE_EQ(slider->scroll_position(), 0.5);
    EXPECT_FALSE(slider->glide) << "the flag clears on arrival";
    EXPECT_DOUBLE_EQ(row_rect->anchoredPosition.x, 40 - 200) << "two slides of 100 along from where the row stood";
}

TEST_F(PagedSliderTest, TargetsBeyondTheEndsStopAtTheFirstOrLastSlide) {
    for (float target : {1.3f, -0.4f}) {
        slider->glideTarget = target;
        slider->glide = true;
        settle();
        EXPECT_DOUBLE_EQ(slider->scroll_position(), target > 1 ? 1.0 : 0.0) << target;
    }
    // The strip starts from 0, where the -0.4 target left it; without a stop, nine steps of 0.25
    // would aim at 2.25.
    for (int i = 0; i < 9; ++i) {
        slider->next_page();
        world.frame(kFrame);
    }
    settle();
    EXPECT_DOUBLE_EQ(slider->scroll_position(), 1.0) << "nine steps, one a frame, reach the last of five slides";
    // One step back gives 0.75, so the steps past the end were dropped rather than stored up.
    slider->previous_page();
    settle();
    EXPECT_DOUBLE_EQ(slider->scroll_position(), 0.75);
}

TEST_F(PagedSliderTest, ADisabledSliderHoldsItsPlace) {
    // The glide is asked for before the switch-off with no frame between, so the position is still
    // 0.
    slider->go_to_page(4);
    slider->set_enabled(false);
    settle(60);
    EXPECT_DOUBLE_EQ(slider->scroll_position(), 0);
    // No second request is made: the glide to page 4, position 1, was kept while the slider was
    // off.
    slider->set_enabled(true);
    settle();
    EXPECT_DOUBLE_EQ(slider->scroll_position(), 1);
}

}  // namespace
