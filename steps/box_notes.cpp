#include "steps/box_notes.h"

#include "exact/findings.h"

#include <algorithm>

namespace kemvar::steps::detail {

std::vector<BoxNote> boxNotes(panels::Id panel, std::span<const std::string_view> inputs,
                              std::span<const std::string> decimals)
{
    const panels::Panel& p = panels::panel(panel);
    std::vector<exact::ShownBox> shown;
    for (std::size_t i = 0; i < p.results.size() && i < decimals.size(); ++i)
        if (!decimals[i].empty())
            shown.push_back({p.results[i], decimals[i]});
    static_assert(static_cast<int>(exact::FindingKind::ComplexShownReal) == static_cast<int>(BoxNote::Kind::ComplexShownReal));
    std::vector<BoxNote> out;
    for (const exact::Finding& f : exact::findings(panel, inputs, shown)) {
        const auto box = static_cast<std::size_t>(std::find(p.results.begin(), p.results.end(), f.box) - p.results.begin());
        out.push_back({box, static_cast<BoxNote::Kind>(f.kind)});
    }
    return out;
}

} // namespace kemvar::steps::detail
