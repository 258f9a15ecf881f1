#pragma once
// An environment variable set or unset for one scope: whatever was there before, set or not, is put back
// when the guard goes, also when an ASSERT returns early.

#include <QByteArray>
#include <QtGlobal>
#include <optional>
#include <string>

namespace quillora::testing {

class ScopedEnv {
public:
    // Leaves name as it is for now; set() changes it.
    explicit ScopedEnv(const char* name) : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {}
    // Sets name to value; std::nullopt or a null C string unsets it.
    template <class Value> ScopedEnv(const char* name, const Value& value) : ScopedEnv(name) { set(value); }
    ~ScopedEnv() { restore(); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

    // Puts back what was there before the guard, ahead of its end.
    void restore()
    {
        if (had_)
            qputenv(name_.c_str(), old_);
        else
            qunsetenv(name_.c_str());
    }

    // Changes the value again; the one from before the guard is still what comes back.
    void set(const QByteArray& value) { qputenv(name_.c_str(), value); }
    void set(const char* value)
    {
        if (value)
            qputenv(name_.c_str(), value);
        else
            qunsetenv(name_.c_str());
    }
    void set(std::nullopt_t) { qunsetenv(name_.c_str()); }

private:
    std::string name_;
    bool had_;
    QByteArray old_;
};

} // namespace quillora::testing
