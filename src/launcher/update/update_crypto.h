// SHA-256 digests as lower-case hex text, and verification of the release manifest's detached
// signature against the public key file whose own SHA-256 is pinned in the launcher. Hashing
// reports failure by an empty text; verification returns false with a short code.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vn::update {

std::string sha256Bytes(std::string_view data);
// Empty when the file is missing or cannot be read to its end.
std::string sha256File(const std::filesystem::path& path);

// Checks the key file's fingerprint, decodes the hex signature and verifies it over the exact
// manifest bytes with SHA-256. On failure `error` is one of "update_public_key_missing",
// "update_public_key_fingerprint_mismatch", "manifest_signature_invalid_hex",
// "openssl_bio_failed", "public_key_parse_failed", "openssl_ctx_failed",
// "manifest_signature_verify_failed"; on success it is untouched.
bool verifySignedManifest(std::string_view manifest, std::string_view signatureHex,
                          const std::filesystem::path& keyPath, std::string& error);

// The fingerprint the key file must have: the release key's unless a test pinned another.
std::string pinnedKeyFingerprint();
// Tests sign with a throwaway key generated at run time and pin its fingerprint here; an empty
// text restores the release key's.
void pinKeyFingerprintForTests(const std::string& fingerprint);

}  // namespace vn::update
