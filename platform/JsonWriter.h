#pragma once
// The tools' JSON documents, written directly and byte for byte as QJsonDocument::toJson(Indented) writes
// them: keys in the order given (the caller gives them sorted, as Qt sorts them), four spaces a level, an empty
// array as "[", a line end and the closing bracket indented. No QJsonObject a finding: tens of thousands of them
// cost more than the check that found them.

#include "menudef/Finding.h"

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace quillora::platform {

class JsonWriter {
public:
    std::string out;

    void open(char bracket);
    void close(char bracket);
    void key(std::string_view name);
    // Before each element of an array.
    void item();
    // Text as Qt takes it from UTF-8 (a malformed sequence becomes U+FFFD) and writes it back: control
    // characters, quotes and backslashes escaped, everything else as UTF-8.
    void text(std::string_view utf8);
    void text(const char* utf8) { text(std::string_view(utf8)); }
    void text(const QString& value)
    {
        const std::string utf8 = value.toStdString();
        text(std::string_view(utf8));
    }
    void number(long long value) { out += std::to_string(value); }
    void boolean(bool value) { out += value ? "true" : "false"; }
    void null() { out += "null"; }

    // A member of an object: its key and its value.
    template <class Text> void textField(std::string_view name, const Text& value)
    {
        key(name);
        text(value);
    }
    void numberField(std::string_view name, long long value)
    {
        key(name);
        number(value);
    }
    void booleanField(std::string_view name, bool value)
    {
        key(name);
        boolean(value);
    }

    // The document as it goes out: with its last line end.
    QByteArray document() const;

private:
    void indent() { out.append(4 * static_cast<std::size_t>(depth_), ' '); }

    int depth_ = 0;
    bool first_ = true;
};

// "findings": [{code, file, line, message, severity}], a finding's line null when it has none.
void writeFindings(JsonWriter& json, const std::vector<menudef::Finding>& findings);

// The one document of a usage error with --json: {"status": 2, "usageError": why}.
QByteArray usageErrorDocument(const QString& why);

} // namespace quillora::platform
