#pragma once
// Signatures and RSA through OpenSSL 3 (EVP).
//
// Keys are given as PEM text or, for Ed25519, as the raw 32 bytes (public key,
// or private seed). Every call returns false / nullopt on a bad key or input
// and logs why; nothing throws.

#include <optional>
#include <string>
#include <string_view>

#include "engine/text/Bytes.h"

namespace engine {

// True only for a valid signature (64 bytes) of the message under the key.
bool Ed25519Verify(ByteView publicKey, ByteView message, ByteView signature);
// For tools and tests: the 64-byte signature, nullopt on a bad key.
std::optional<Bytes> Ed25519Sign(ByteView privateKey, ByteView message);
// The raw 32-byte public key of a private key (raw seed or PEM).
std::optional<Bytes> Ed25519PublicKeyOf(ByteView privateKey);

// RSA with PKCS #1 v1.5 padding, keys in the XML form
// <RSAKeyValue><Modulus>..</Modulus><Exponent>..</Exponent>[<P>..<Q>..<DP>..
// <DQ>..<InverseQ>..<D>..]</RSAKeyValue> with Base64 elements.
// Encrypts the UTF-8 bytes of content (at most the key size - 11 bytes) and
// returns Base64.
std::optional<std::string> RsaEncrypt(std::string_view content, std::string_view publicKeyXml);
// Decodes Base64 content, decrypts it with the private key, returns the text.
std::optional<std::string> RsaDecrypt(std::string_view privateKeyXml, std::string_view content);

}  // namespace engine
