#include "TextFormat.h"

#include <cstdarg>
#include <cstdio>
#include <locale.h>

namespace kt57 {
namespace {

// The "C" locale for the calling thread while the object lives; the thread's own locale when
// it cannot be made.
class ScopedCLocale {
public:
    ScopedCLocale()
        : m_locale(::newlocale(LC_ALL_MASK, "C", locale_t{})),
          m_previous(m_locale ? ::uselocale(m_locale) : locale_t{})
    {
    }
    ~ScopedCLocale()
    {
        if (m_locale) {
            ::uselocale(m_previous);
            ::freelocale(m_locale);
        }
    }
    ScopedCLocale(const ScopedCLocale&) = delete;
    ScopedCLocale& operator=(const ScopedCLocale&) = delete;

private:
    locale_t m_locale;
    locale_t m_previous;
};

} // namespace

std::string printfText(const char* format, ...)
{
    const ScopedCLocale locale;
    va_list arguments;
    va_start(arguments, format);
    va_list measuring;
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    std::string text(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    if (length > 0)
        std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    va_end(arguments);
    return text;
}

} // namespace kt57
