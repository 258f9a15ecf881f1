#include "disc/Digest.h"

#include <openssl/evp.h>

#include <cstdio>
#include <cstdlib>

namespace quillora::disc {

namespace {

// Fetched once: a digest started from EVP_md5() or EVP_sha256() looks its implementation up again each time, which
// costs more than hashing a small file.
const EVP_MD* method(Digest::Algorithm algorithm)
{
    static const EVP_MD* const md5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
    static const EVP_MD* const sha256 = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    const EVP_MD* fetched = algorithm == Digest::Algorithm::Md5 ? md5 : sha256;
    return fetched ? fetched : algorithm == Digest::Algorithm::Md5 ? EVP_md5() : EVP_sha256();
}

// libcrypto fails here only when it cannot allocate or its provider is missing; a hash that silently came out
// wrong would pass a damaged disc, so the program stops instead.
void require(int ok, const char* what)
{
    if (ok != 1) {
        std::fprintf(stderr, "quildisc: libcrypto could not %s\n", what);
        std::abort();
    }
}

} // namespace

void Digest::Free::operator()(evp_md_ctx_st* context) const
{
    EVP_MD_CTX_free(context);
}

Digest::Digest(Algorithm algorithm) : algorithm_(algorithm), context_(EVP_MD_CTX_new())
{
    require(context_ != nullptr, "make a hash context");
    require(EVP_DigestInit_ex(context_.get(), method(algorithm_), nullptr), "start a hash");
}

Digest::~Digest() = default;

void Digest::add(QByteArrayView bytes)
{
    require(EVP_DigestUpdate(context_.get(), bytes.data(), static_cast<std::size_t>(bytes.size())), "hash data");
}

QByteArray Digest::hex()
{
    unsigned char value[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    require(EVP_DigestFinal_ex(context_.get(), value, &length), "finish a hash");
    require(EVP_DigestInit_ex(context_.get(), method(algorithm_), nullptr), "start a hash");
    return QByteArray(reinterpret_cast<const char*>(value), static_cast<qsizetype>(length)).toHex();
}

QByteArray Digest::hex(Algorithm algorithm, QByteArrayView bytes)
{
    Digest digest(algorithm);
    digest.add(bytes);
    return digest.hex();
}

} // namespace quillora::disc
