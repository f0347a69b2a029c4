// NativeAdViews: the objects of a native-ad panel (AdChoices logo, icon, headline, star rating,
// store, body, large image, call to action) and the binding of a loaded native ad to them: parts
// into texts and images, views registered with the ad, box colliders so the parts take taps.
// The base of NativeAdShow and NativeAdsMethod, which bind alike.
#pragma once

#include <memory>

#include "engine/ads_sdk/admob.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

class NativeAdViews : public engine::Component {
public:
    engine::Ref<engine::GameObject> adChoiceTexture;
    engine::Ref<engine::GameObject> appIcon;
    engine::Ref<engine::GameObject> headlines;
    engine::Ref<engine::GameObject> starRating;
    engine::Ref<engine::GameObject> store;
    engine::Ref<engine::GameObject> bodyText;
    engine::Ref<engine::GameObject> bigImage;
    engine::Ref<engine::GameObject> buttonText;

    // The child of starRating shown for rating r, or -1 for none.
    static int star_child(double r);
    // The panel's call to action was tapped: the bound ad opens its link, as the network does
    // for a registered view.
    void OpenAd();

protected:
    template <class T>
    static void reflect_views(engine::TypeBuilder<T>& t);
    // every_part: also give the logo, icon, headline and body a box collider when present.
    void bind(const std::shared_ptr<engine::admob::UnifiedNativeAd>& ad, bool every_part);

private:
    std::shared_ptr<engine::admob::UnifiedNativeAd> m_bound;
};

#include "engine/core/type_builder.h"

template <class T>
void NativeAdViews::reflect_views(engine::TypeBuilder<T>& t) {
    t.field("adChoiceTexture", &NativeAdViews::adChoiceTexture);
    t.field("appIcon", &NativeAdViews::appIcon);
    t.field("headlines", &NativeAdViews::headlines);
    t.field("starRating", &NativeAdViews::starRating);
    t.field("store", &NativeAdViews::store);
    t.field("bodyText", &NativeAdViews::bodyText);
    t.field("bigImage", &NativeAdViews::bigImage);
    t.field("buttonText", &NativeAdViews::buttonText);
    t.op("OpenAd", &NativeAdViews::OpenAd);
}
