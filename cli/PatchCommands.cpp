#include "cli/Commands.h"
#include "demo/DemoRom.h"
#include "exchange/IpsPatch.h"
#include "model/FileAccess.h"

namespace korvex::cli {

void RunIps(const CommandContext& context) {
    const auto output = context.Output();
    const std::vector<std::uint8_t> original = ReadWholeFile(context.Argument(0));
    const std::vector<std::uint8_t> modified = ReadWholeFile(context.Argument(1));
    ReplaceFileContents(output, MakeIpsPatch(original, modified));
}

void RunApplyIps(const CommandContext& context) {
    const auto output = context.Output();
    const std::vector<std::uint8_t> rom = ReadWholeFile(context.Argument(0));
    const std::vector<std::uint8_t> patch = ReadWholeFile(context.Argument(1));
    ReplaceFileContents(output, ApplyIpsPatch(rom, patch));
}

void RunMakeDemo(const CommandContext& context) {
    ReplaceFileContents(context.Output(), demo::MakeDemoRom());
}

}  // namespace korvex::cli
