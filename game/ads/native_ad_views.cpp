/*
 * Copies the parts of a loaded native ad into the panel's objects and registers those objects with
 * the ad. The subclasses call bind once per loaded ad; it keeps a share of the ad, which OpenAd
 * later uses for the tap. Parts the ad lacks leave their objects' content as it was, and a refused
 * registration is only logged, so one missing part never stops the rest.
 */
#include "game/ads/native_ad_views.h"

#include <cmath>
#include <optional>
#include <sstream>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"

namespace {

void set_texture(engine::GameObject* object, const std::string& texture) {
    if (!object) return;
    if (auto* image = object->get_component<engine::RawImage>()) image->texture = texture;
}

void set_text(engine::GameObject* object, const std::string& text) {
    if (!object) return;
    if (auto* t = object->get_component<engine::Text>()) t->text = text;
}

void add_collider(engine::GameObject* object) {
    if (object) object->add_component<engine::BoxCollider>();
}

void set_shown(engine::GameObject* object, bool shown) {
    if (object) object->set_active(shown);
}

// The rating as the log shows a number: shortest form, no trailing zeros ("4.5", "-1").
std::string decimal(double r) {
    std::ostringstream out;
    // Fifteen significant digits keep a rating such as 4.1 printing as 4.1, not as its longer
    // binary value.
    out.precision(15);
    out << r;
    return out.str();
}

}  // namespace

// Ratings below 2 share child 0, and from there each whole star moves one child on: 4.5 floors to
// 4 and gives child 3, 5 gives child 4. The negated comparison also sends NaN to -1.
int NativeAdViews::star_child(double r) {
    if (!(r >= 0) || r >= 6) return -1;
    if (r < 2) return 0;
    return static_cast<int>(std::floor(r)) - 1;
}

void NativeAdViews::OpenAd() {
    if (m_bound && buttonText) m_bound->tap(*buttonText);
}

void NativeAdViews::bind(const std::shared_ptr<engine::admob::UnifiedNativeAd>& bound, bool every_part) {
    m_bound = bound;
    // The pointer must not be null; both callers test it first.
    engine::admob::UnifiedNativeAd& ad = *bound;
    engine::Log& log = world().log();
    if (auto logo = ad.ad_choices_logo_texture()) {
        set_texture(adChoiceTexture.get(), *logo);
        if (every_part) add_collider(adChoiceTexture.get());
    }
    if (!ad.register_ad_choices_logo(adChoiceTexture.get())) log.write("RegisterAdChoicesLogoGameObject Unsuccessfull");

    if (auto icon = ad.icon_texture()) {
        set_texture(appIcon.get(), *icon);
        if (every_part) add_collider(appIcon.get());
    }
    if (!ad.register_icon_image(appIcon.get())) log.write("RegisterIconImageGameObject Unsuccessfull");

    const std::optional<std::string> headline = ad.headline_text();
    if (headline) {
        set_text(headlines.get(), *headline);
        if (every_part) add_collider(headlines.get());
    }
    if (!ad.register_headline_text(headlines.get())) log.write("RegisterHeadlineTextGameObject Unsuccessfull");

    const std::optional<std::string> store_text = ad.store();
    if (store_text) set_text(store.get(), *store_text);
    if (!ad.register_store(store.get())) log.write("RegisterStoreGameObject Unsuccessfull");

    const std::optional<std::string> body = ad.body_text();
    if (body) set_text(bodyText.get(), *body);
    if (!ad.register_body_text(bodyText.get())) log.write("RegisterBodyTextGameObject Unsuccessfull");
    // The body starts hidden and comes back only in the branch without a rating, so the panel
    // shows either the rating or the body text.
    set_shown(bodyText.get(), false);
    if (body && every_part) add_collider(bodyText.get());

    const double rating = ad.star_rating();
    // A negative rating means there is none to show. An unassigned starRating object takes the
    // same path, hiding the store and showing the body.
    if (rating >= 0 && starRating) {
        const int child = star_child(rating);
        if (child >= 0) set_shown(starRating->child(static_cast<std::size_t>(child)), true);
    } else {
        set_shown(starRating.get(), false);
        set_shown(store.get(), false);
        set_shown(bodyText.get(), true);
    }

    const std::vector<std::string> images = ad.image_textures();
    // Only the first image is used. This collider and the call to action's do not depend on
    // every_part.
    if (!images.empty()) {
        set_texture(bigImage.get(), images.front());
        add_collider(bigImage.get());
    }

    const std::optional<std::string> action = ad.call_to_action_text();
    if (action) {
        set_text(buttonText.get(), *action);
        add_collider(buttonText.get());
    }
    if (!ad.register_call_to_action(buttonText.get())) log.write("RegisterCallToActionGameObject Unsuccessfull");

    log.write("Headline is " + headline.value_or(""));
    log.write("Advitiser Text is " + ad.advertiser_text().value_or(""));
    log.write("GetBodyText is " + body.value_or(""));
    log.write("GetCallToActionText is " + action.value_or(""));
    log.write("GetPrice is " + ad.price().value_or(""));
    log.write("GetStarRating is " + decimal(rating));
    log.write("GetStore is " + store_text.value_or(""));
}
