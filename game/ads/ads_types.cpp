#include "game/ads/ads_types.h"

#include "engine/core/type_registry.h"
#include "game/ads/ad_manager.h"

void register_ads_types(engine::TypeRegistry& types) { types.add<AdManager>(); }
