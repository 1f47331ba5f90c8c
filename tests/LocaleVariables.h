#pragma once

#include <cstdlib>
#include <optional>
#include <string>

// LC_ALL, LC_NUMERIC and LANG as bytes; nullptr: unset.
struct LocaleVariables {
    const char* lcAll;
    const char* lcNumeric;
    const char* lang;
};

// Sets the three variables in this process's environment for its lifetime,
// and puts them back as they were when it ends.
class ScopedLocaleVariables {
public:
    explicit ScopedLocaleVariables(const LocaleVariables& values)
        : lcAll_(Saved("LC_ALL")), lcNumeric_(Saved("LC_NUMERIC")), lang_(Saved("LANG"))
    {
        Set("LC_ALL", values.lcAll);
        Set("LC_NUMERIC", values.lcNumeric);
        Set("LANG", values.lang);
    }
    ~ScopedLocaleVariables()
    {
        Set("LC_ALL", lcAll_ ? lcAll_->c_str() : nullptr);
        Set("LC_NUMERIC", lcNumeric_ ? lcNumeric_->c_str() : nullptr);
        Set("LANG", lang_ ? lang_->c_str() : nullptr);
    }
    ScopedLocaleVariables(const ScopedLocaleVariables&) = delete;
    ScopedLocaleVariables& operator=(const ScopedLocaleVariables&) = delete;

private:
    static std::optional<std::string> Saved(const char* name)
    {
        const char* value = std::getenv(name);
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    }
    static void Set(const char* name, const char* value)
    {
        if (value != nullptr) setenv(name, value, 1);
        else unsetenv(name);
    }

    std::optional<std::string> lcAll_;
    std::optional<std::string> lcNumeric_;
    std::optional<std::string> lang_;
};
