/*
 * Both calls hand the work to the engine and turn its empty optional into an exception, so a
 * returned text is always a real result, even when it is empty.
 */
#include "game/storage/RSAUtillity.h"

#include <optional>
#include <stdexcept>

#include "engine/script/Hotfix.h"
#include "engine/text/Crypto.h"

std::string RSAUtillity::RSAEncrypt(std::string_view content, std::string_view publickey) {
    HOTFIX_STATIC(RSAUtillity, RSAEncrypt, content, publickey);
    std::optional<std::string> cipher = engine::RsaEncrypt(content, publickey);
    if (!cipher) throw std::runtime_error("RSAUtillity.RSAEncrypt: a malformed key or content too long");
    return *cipher;
}

// The key comes first here but second in RSAEncrypt; both are string views, so swapped arguments
// still compile.
std::string RSAUtillity::RSADecrypt(std::string_view privatekey, std::string_view content) {
    HOTFIX_STATIC(RSAUtillity, RSADecrypt, privatekey, content);
    std::optional<std::string> plain = engine::RsaDecrypt(privatekey, content);
    if (!plain) throw std::runtime_error("RSAUtillity.RSADecrypt: a malformed key or content");
    return *plain;
}
