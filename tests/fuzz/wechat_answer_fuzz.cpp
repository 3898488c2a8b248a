// Fuzzes the login's readers of WeChat's texts: the bridge's result (first byte 0) and an answer
// of WeChat's web API (1). Every text ends in a next call or a debug line; nothing may crash,
// hang or leak. The calls that follow go to addresses that are refused, and the loop drains
// them after each input.

#include "runtime/base/Trace.h"
#include "runtime/net/WeChatBridge.h"
#include "runtime/scene/Runtime.h"
#include "shell/GameWeChat.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static rt::Runtime runtime;
    rt::clearTrace();
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    AppSettings settings;
    settings.wechatSecret = SecretText("5ec7e75ec7e75ec7e75ec7e75ec7e75e");
    {
        GameWeChat login(runtime, settings);
        if (data[0] % 2 == 0) {
            rt::WeChatResultEvent e(text);
            login.getAccessToken(e);
        } else {
            login.readWebAnswer(text);
        }
    }
    runtime.runFor(0);
    return 0;
}
