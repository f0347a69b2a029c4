// PagedSlider: a row of slides scrolled one page at a time. The scroll position runs from 0 (first
// slide) to 1 (last) in equal steps of 1 / (slides - 1); while the glide flag is set the position
// eases towards the glide target each frame and the flag clears on arrival. The slides are the
// children of `content`, whose rectangle is moved along by the position; disabling the component
// stops it where it is. Leans on engine/core (lifecycle, game clock) and RectTransform.
#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {

class GameObject;

class PagedSlider : public Component {
    CONVOY_COMPONENT(PagedSlider)

public:
    // The row whose children are the slides.
    Ref<GameObject> content;
    // Distance between neighbouring slides, in reference-resolution units.
    float slideSpacing = 300;
    // Fraction of the remaining way covered per second of game time while gliding.
    float glideSpeed = 8;
    bool glide = false;
    // May lie beyond 0..1; the position stops at the first or last slide.
    float glideTarget = 0;

    int slide_count() const;
    // The position's step between neighbouring slides; 0 with fewer than two slides.
    double step() const;
    double scroll_position() const { return m_position; }
    void set_scroll_position(double position);
    // The slide nearest to the glide target (or the position when not gliding).
    int current_page() const;

    // Glide to the slide after (before) the one the control is heading for.
    void next_page();
    void previous_page();
    void go_to_page(int page);

    void start() override;
    void update() override;

private:
    void place_content();
    void NextPage() { next_page(); }
    void PreviousPage() { previous_page(); }
    void GoToPage(int page) { go_to_page(page); }

    double m_position = 0;
    double m_origin_x = 0;
    bool m_origin_known = false;
};

}  // namespace engine
