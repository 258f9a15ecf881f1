#pragma once
// The hashes quildisc computes over file contents (MD5, SHA-256), through OpenSSL's libcrypto: its routines use
// the processor's hashing instructions, several times faster than Qt's own.

#include <QByteArray>
#include <QByteArrayView>
#include <memory>

struct evp_md_ctx_st;

namespace quillora::disc {

class Digest {
public:
    enum class Algorithm { Md5, Sha256 };

    explicit Digest(Algorithm algorithm);
    ~Digest();
    Digest(const Digest&) = delete;
    Digest& operator=(const Digest&) = delete;

    void add(QByteArrayView bytes);
    // The hash of everything added, in lower-case hex; the digest then starts afresh.
    QByteArray hex();

    static QByteArray hex(Algorithm algorithm, QByteArrayView bytes);

private:
    struct Free {
        void operator()(evp_md_ctx_st* context) const;
    };
    Algorithm algorithm_;
    std::unique_ptr<evp_md_ctx_st, Free> context_;
};

} // namespace quillora::disc
