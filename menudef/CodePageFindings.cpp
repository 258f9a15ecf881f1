/*
 * Puts a code page and what chose it into words for the tools' reports. The text line and the
 * record warning both take their phrase from codePageSourceText, so one source reads alike in
 * both.
 */
#include "menudef/CodePageFindings.h"

namespace quillora::menudef {

std::string_view codePageSourceName(CodePageSource source)
{
    // System leaves the switch for the return below, which also answers a value outside the enum,
    // so every path gives a name.
    switch (source) {
    case CodePageSource::Record:
        return "record";
    case CodePageSource::Option:
        return "option";
    case CodePageSource::Setting:
        return "setting";
    case CodePageSource::System:
        break;
    }
    return "system";
}

std::string codePageSourceText(CodePageSource source)
{
    switch (source) {
    case CodePageSource::Record:
        return "as its Quillora.cpg says";
    case CodePageSource::Option:
        return "as --code-page says";
    case CodePageSource::Setting:
        return "as QUILLORA_CODEPAGE says";
    case CodePageSource::System:
        break;
    }
    return "this system's code page";
}

std::string codePageLine(std::string_view folder, const CodePage& page, CodePageSource source)
{
    // Windows-1252 chosen by option, setting or system gives an empty string, which a caller has
    // to take as no line; the same page chosen by a record is still reported.
    if (page.number() == kWindows1252 && source != CodePageSource::Record)
        return {};
    return std::string(folder) + ": the menus are read in " + std::string(page.name()) + ", " +
           codePageSourceText(source);
}

Finding codePageRecordFinding(std::string file, std::string_view problem, const CodePage& readIn, CodePageSource source)
{
    // The problem follows "it", so it has to be a phrase that starts with its verb, such as "is
    // larger than 16 bytes".
    return {"code-page-record", Severity::Warning, std::move(file), 0,
            "this is no record of the menus' code page: it " + std::string(problem) + ", so the menus are read in " +
                std::string(readIn.name()) + ", " + codePageSourceText(source) +
                "; write the code page's number and CR LF into it (1251, say), or remove it"};
}

Finding utf8MenuProgramFinding(std::string file)
{
    // Nothing here looks at the program: the caller must already have found that it is not the
    // kit's.
    return {"utf8-menu-program", Severity::Warning, std::move(file), 0,
            "the menus are in UTF-8, which only the kit's own menu program reads, and this Quillora.exe is not the "
            "kit's: it would show their text garbled; put the kit's Quillora.exe (share/quillora) in its place, or "
            "save the menus in an ANSI code page"};
}

} // namespace quillora::menudef
