/*
 * Paging requests only write glideTarget and set glide; update() then moves m_position towards
 * that target, and place_content() turns the position into an x offset on the content's
 * RectTransform. set_scroll_position() skips the glide and places the row at once. The first
 * placement that finds a rectangle fixes the origin that later ones are measured from.
 */
#include "engine/ui/paged_slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Closer than this to the target the glide has arrived.
constexpr double kArrived = 1e-4;

}  // namespace

void PagedSlider::reflect(TypeBuilder<PagedSlider>& t) {
    t.field("content", &PagedSlider::content);
    t.field("slideSpacing", &PagedSlider::slideSpacing);
    t.field("glideSpeed", &PagedSlider::glideSpeed);
    t.field("glide", &PagedSlider::glide);
    t.field("glideTarget", &PagedSlider::glideTarget);
    t.read_only("scrollPosition", &PagedSlider::m_position);
    t.op("NextPage", &PagedSlider::NextPage);
    t.op("PreviousPage", &PagedSlider::PreviousPage);
    t.op("GoToPage", &PagedSlider::GoToPage);
}

int PagedSlider::slide_count() const { return content ? static_cast<int>(content->child_count()) : 0; }

double PagedSlider::step() const {
    const int n = slide_count();
    return n > 1 ? 1.0 / (n - 1) : 0.0;
}

void PagedSlider::set_scroll_position(double position) {
    m_position = std::clamp(position, 0.0, 1.0);
    place_content();
}

int PagedSlider::current_page() const {
    const double s = step();
    if (s <= 0) return 0;
    // While gliding, the target counts rather than the position, so two quick next_page() calls
    // advance two pages. With five slides the step is 0.25, and 0.6 gives lround(2.4), page 2.
    const double at = std::clamp(glide ? static_cast<double>(glideTarget) : m_position, 0.0, 1.0);
    return static_cast<int>(std::lround(at / s));
}

void PagedSlider::go_to_page(int page) {
    const int last = std::max(slide_count() - 1, 0);
    glideTarget = static_cast<float>(std::clamp(page, 0, last) * step());
    glide = true;
}

void PagedSlider::next_page() { go_to_page(current_page() + 1); }

void PagedSlider::previous_page() { go_to_page(current_page() - 1); }

void PagedSlider::start() { place_content(); }

void PagedSlider::update() {
    if (!glide) return;
    const double target = std::clamp(static_cast<double>(glideTarget), 0.0, 1.0);
    // Capped at 1 so a long frame cannot overshoot: at speed 8, 0.25 s gives 2, cut to 1.
    const double k = std::clamp(world().time().delta_time() * glideSpeed, 0.0, 1.0);
    m_position += (target - m_position) * k;
    if (std::abs(target - m_position) < kArrived) {
        m_position = target;
        glide = false;
    }
    place_content();
}

void PagedSlider::place_content() {
    auto* rect = content ? content->get_component<RectTransform>() : nullptr;
    if (!rect) return;
    // The row's authored place shows the first slide; later slides come in from the right.
    if (!m_origin_known) {
        // Read once only; later the x already holds the scroll offset, and reading it again would
        // add that offset twice.
        m_origin_x = rect->anchoredPosition.x;
        m_origin_known = true;
    }
    const int n = std::max(slide_count() - 1, 0);
    rect->anchoredPosition.x = m_origin_x - m_position * n * slideSpacing;
}

}  // namespace engine
