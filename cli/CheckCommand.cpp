// SPDX-License-Identifier: GPL-3.0-or-later
#include <ostream>
#include <string>

#include "cli/Commands.h"
#include "cli/JsonValue.h"
#include "cli/RomSession.h"
#include "editor/CaveChecks.h"
#include "model/TextEncoding.h"

namespace korvex::cli {

void RunCheck(const CommandContext& context) {
    const std::optional<std::string> onlyLevel = context.Line.Value("--level");
    const int only = onlyLevel ? context.Level() : -1;
    RomSession session = context.OpenRom(context.Argument(0), false);
    BoulderDashData& data = session.Data();
    JsonValue json = JsonValue::MakeArray();
    bool found = false;
    for (int level = 0; level < kLevelCount; ++level) {
        if (only >= 0 && level != only) {
            continue;
        }
        const RomModel::StartCell start = data.RomImage.Start(level);
        const std::vector<CaveFinding> findings =
            CheckCave(data, data.RomImage.Cells(level), level, start.X, start.Y);
        found = found || !findings.empty();
        const std::string& name =
            data.Description.LevelTable[static_cast<std::size_t>(level)].LevelName;
        JsonValue list = JsonValue::MakeArray();
        for (const CaveFinding& finding : findings) {
            JsonValue cells = JsonValue::MakeArray();
            for (const auto& [row, column] : finding.Cells) {
                JsonValue cell = JsonValue::MakeArray();
                cell.Push(row);
                cell.Push(column);
                cells.Push(std::move(cell));
            }
            JsonValue entry = JsonValue::MakeObject();
            entry.Add("text", finding.Text).Add("cells", std::move(cells));
            list.Push(std::move(entry));
            if (!context.Line.Has("--json")) {
                context.Out << "Level " << level << " (" << PrintableText(name, kShownNameLength)
                            << "): " << finding.Text << '\n';
            }
        }
        JsonValue entry = JsonValue::MakeObject();
        entry.Add("level", level).Add("name", name).Add("findings", std::move(list));
        json.Push(std::move(entry));
    }
    if (context.Line.Has("--json")) {
        context.Out << json.Text() << '\n';
    } else if (!found) {
        context.Out << "No findings.\n";
    }
    if (found) {
        throw CheckFindings{};
    }
}

}  // namespace korvex::cli
