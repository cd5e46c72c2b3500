#pragma once
// RSA with PKCS #1 v1.5 padding over short texts, with keys in the XML "RSAKeyValue"
// form (Base64 Modulus and Exponent; the private form adds P, Q, DP, DQ, InverseQ, D).
// The content must fit one block (key bytes - 11). A malformed key, content too long
// or a cipher text that does not decrypt throws std::runtime_error to the caller.

#include <string>
#include <string_view>

class RSAUtillity {
public:
    // The Base64 of the encrypted UTF-8 bytes of content.
    static std::string RSAEncrypt(std::string_view content, std::string_view publickey);
    // content is Base64; the decrypted bytes as a UTF-8 text.
    static std::string RSADecrypt(std::string_view privatekey, std::string_view content);
};
