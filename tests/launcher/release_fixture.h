// Test fixtures for the update engine: a throwaway signing key made with OpenSSL at test time
// (its fingerprint is the one each updater of the test is given), manifest texts, and a temporary
// install directory served by the loopback update server.
#pragma once

#include "fake_update_server.h"
#include "launcher/update/update_crypto.h"
#include "launcher/update/updater.h"
#include "test_support.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vn::test {

// An EC P-256 key pair generated per test; the private half never leaves memory.
struct TestSigningKey {
    EVP_PKEY* key = nullptr;
    std::string publicPem;

    TestSigningKey() {
        key = EVP_EC_gen("P-256");
        if (!key) throw std::runtime_error("test key generation failed");
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_PUBKEY(bio, key);
        char* data = nullptr;
        const long length = BIO_get_mem_data(bio, &data);
        publicPem.assign(data, static_cast<std::size_t>(length));
        BIO_free(bio);
    }
    ~TestSigningKey() { EVP_PKEY_free(key); }
    TestSigningKey(const TestSigningKey&) = delete;
    TestSigningKey& operator=(const TestSigningKey&) = delete;

    // Hex text of a SHA-256 signature over the exact bytes.
    std::string signHex(const std::string& bytes) const {
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        std::size_t length = 0;
        EVP_DigestSignInit(ctx, nullptr, EVP_sha256(), nullptr, key);
        EVP_DigestSign(ctx, nullptr, &length, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        std::vector<unsigned char> signature(length);
        EVP_DigestSign(ctx, signature.data(), &length, reinterpret_cast<const unsigned char*>(bytes.data()),
                       bytes.size());
        EVP_MD_CTX_free(ctx);
        static const char digits[] = "0123456789abcdef";
        std::string out;
        for (std::size_t i = 0; i < length; ++i) {
            out += digits[signature[i] >> 4];
            out += digits[signature[i] & 15];
        }
        return out;
    }
};

struct ReleaseFile {
    std::string path;
    std::string content;
    bool executable = false;
    long long declaredSize = -1;  // -1: the content's length
};

struct ReleaseHeader {
    std::string version = "1.2.0";
    std::string channel = "stable";
    std::string platform = "linux";
    bool mandatory = false;
    std::string minimumOnlineVersion;
    std::string releaseNotes;
};

inline std::string manifestText(const ReleaseHeader& header, const std::vector<ReleaseFile>& files) {
    std::string text = "{\n  \"format\": 1,\n  \"product\": \"vantrel\",\n";
    text += "  \"channel\": \"" + header.channel + "\",\n";
    text += "  \"platform\": \"" + header.platform + "\",\n";
    text += "  \"version\": \"" + header.version + "\",\n";
    text += "  \"protocol_version\": 3,\n";
    text += "  \"minimum_online_version\": \"" + header.minimumOnlineVersion + "\",\n";
    text += std::string("  \"mandatory\": ") + (header.mandatory ? "true" : "false") + ",\n";
    text += "  \"release_notes\": \"" + header.releaseNotes + "\",\n";
    text += "  \"files\": [\n";
    for (std::size_t i = 0; i < files.size(); ++i) {
        const ReleaseFile& f = files[i];
        const long long size = f.declaredSize >= 0 ? f.declaredSize : static_cast<long long>(f.content.size());
        text += "    {\"path\": \"" + f.path + "\", \"sha256\": \"" + update::sha256Bytes(f.content) +
                "\", \"size\": " + std::to_string(size) + ", \"executable\": " + (f.executable ? "true" : "false") +
                "}";
        text += i + 1 < files.size() ? ",\n" : "\n";
    }
    text += "  ]\n}\n";
    return text;
}

// A temporary install directory with the test key installed, and a loopback server publishing
// releases of the "stable" channel.
struct ReleaseWorld {
    TempDir install;
    FakeUpdateServer server;
    TestSigningKey signer;
    const std::string keyFingerprint = update::sha256Bytes(signer.publicPem);

    ReleaseWorld() { writeFile(install.path / "data" / "update_public_key.pem", signer.publicPem); }

    std::filesystem::path dir() const { return install.path; }

    // Publishes a signed manifest and every file's content under the channel and platform.
    void publish(const ReleaseHeader& header, const std::vector<ReleaseFile>& files) {
        const std::string text = manifestText(header, files);
        const std::string base = header.channel + "/" + header.platform + "/";
        server.serve(base + "manifest.json", text);
        server.serve(base + "manifest.sig", signer.signHex(text) + "\n");
        for (const ReleaseFile& f : files) server.serve(base + "files/" + f.path, f.content);
    }

    void installLocal(const std::string& path, const std::string& content) { writeFile(install.path / path, content); }
    // A release file as an install of it leaves it: its content, and mode 0755 when executable.
    void installLocal(const ReleaseFile& file) {
        installLocal(file.path, file.content);
        if (file.executable) {
            std::filesystem::permissions(install.path / file.path, std::filesystem::perms(0755),
                                         std::filesystem::perm_options::replace);
        }
    }
    std::string local(const std::string& path) const { return readFile(install.path / path); }

    update::Updater updater() const {
        update::Updater u(install.path, keyFingerprint);
        u.serverUrl = server.baseUrl();
        return u;
    }
};

}  // namespace vn::test
