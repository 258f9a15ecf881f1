#pragma once
// What the tools say about a program folder's code page: how they name where it came from, a file of the
// record's name that is no record, and UTF-8 menus beside a menu program that cannot read them.

#include "menudef/Checker.h"
#include "menudef/CodePage.h"

#include <string>
#include <string_view>

namespace quillora::menudef {

// What chose the code page: the folder's record, the tool's --code-page, QUILLORA_CODEPAGE, or the system.
enum class CodePageSource { Record, Option, Setting, System };

// "record", "option", "setting", "system", as the JSON reports give it.
std::string_view codePageSourceName(CodePageSource source);
// "as its Quillora.cpg says", "as --code-page says", ... for the text reports.
std::string codePageSourceText(CodePageSource source);

// The line the text reports give a folder whose menus are read in another code page than Windows-1252 or
// through a record ("D:\Quillora: the menus are read in Windows-1251 (Cyrillic), as its Quillora.cpg says"); empty
// for Western menus without a record, which read as they always have and are told as they always were.
std::string codePageLine(std::string_view folder, const CodePage& page, CodePageSource source);

// A warning for a file of the record's name that is no record (problem: why, as readCodePageRecord says).
Finding codePageRecordFinding(std::string file, std::string_view problem, const CodePage& readIn,
                              CodePageSource source);

// A warning for UTF-8 menus whose menu program (file) is not the kit's own.
Finding utf8MenuProgramFinding(std::string file);

} // namespace quillora::menudef
