// A locale file from whatever the fuzzer makes, loaded beside a good English one: the
// language is loaded or left out with one line naming its file, and English stays.
#include "FuzzCheck.h"

#include "engine/locale/Localization.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path french = fuzz::WriteInput("French.json", fuzz::Text(data, size));
    static const bool english = [&] {
        (void)fuzz::WriteInput("English.json", R"({"Fill": "Refill", "Full": "Full"})");
        return true;
    }();
    (void)english;
    engine::Localization locale;
    const engine::LocaleLoadResult result = locale.Load(french.parent_path());
    for (const std::string& error : result.m_errors) {
        fuzz::CheckMessage(french.generic_string(), error);
    }
    fuzz::Require(locale.Find("English", "Fill") != nullptr, "English stays loaded");
    locale.SetCurrentLanguage("French");
    (void)locale.Translate("Fill");
    (void)locale.MissingTerms("French");
    return 0;
}
