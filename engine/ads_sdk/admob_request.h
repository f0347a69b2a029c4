// AdRequest: what an AdMob load carries (test devices, keywords, gender, birthday, the
// child-directed tag, extras), made by its builder, which also records the order of its steps.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace admob {

enum class Gender { Unknown, Male, Female };
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
enum class AdSize { Banner, SmartBanner };
const char* position_name(AdPosition position);

struct AdRequest {
    std::vector<std::string> test_devices;
    std::vector<std::string> keywords;
    Gender gender = Gender::Unknown;
    int birth_year = 0, birth_month = 0, birth_day = 0;
    std::optional<bool> child_directed;
    std::map<std::string, std::string> extras;
    // The builder's steps in the order they were made ("test_device", "keyword", ...).
    std::vector<std::string> steps;
};

class AdRequestBuilder {
public:
    AdRequestBuilder& add_test_device(const std::string& id);
    AdRequestBuilder& add_keyword(const std::string& keyword);
    AdRequestBuilder& set_gender(Gender gender);
    AdRequestBuilder& set_birthday(int year, int month, int day);
    AdRequestBuilder& tag_for_child_directed_treatment(bool child_directed);
    AdRequestBuilder& add_extra(const std::string& key, const std::string& value);
    AdRequest build() const { return m_request; }

private:
    AdRequest m_request;
};

}  // namespace admob
}  // namespace engine
