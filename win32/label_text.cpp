#include "label_text.h"

#include "dpi_scale.h"

namespace apology::win32 {
namespace {

template <typename Value>
const Value* At(const ENHMETARECORD* record, DWORD offset) {
  return reinterpret_cast<const Value*>(reinterpret_cast<const BYTE*>(record) + offset);
}

int CALLBACK KeepRun(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM runs) {
  if (record->iType != EMR_EXTTEXTOUTW) return 1;
  const EMRTEXT& drawn = reinterpret_cast<const EMREXTTEXTOUTW*>(record)->emrtext;
  TextRun run;
  run.start = {drawn.ptlReference.x, drawn.ptlReference.y};
  const wchar_t* text = At<wchar_t>(record, drawn.offString);
  run.text.assign(text, drawn.nChars);
  if (drawn.offDx != 0) {
    const INT* advances = At<INT>(record, drawn.offDx);
    run.advances.assign(advances, advances + drawn.nChars);
  }
  reinterpret_cast<std::vector<TextRun>*>(runs)->push_back(std::move(run));
  return 1;
}

}  // namespace

std::vector<TextRun> LayOutText(std::wstring_view text, HFONT layoutFont, layout::Size size,
                                UINT format) {
  std::vector<TextRun> runs;
  const HDC recording = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  if (!recording) return runs;
  SelectObject(recording, layoutFont);
  RECT box{0, 0, size.width, size.height};
  DrawTextW(recording, text.data(), static_cast<int>(text.size()), &box, format);
  const HENHMETAFILE recorded = CloseEnhMetaFile(recording);
  if (!recorded) return runs;
  EnumEnhMetaFile(nullptr, recorded, KeepRun, &runs, nullptr);
  DeleteEnhMetaFile(recorded);
  return runs;
}

void DrawLaidOutText(HDC context, const RECT& box, const std::vector<TextRun>& runs,
                     HFONT deviceFont, int dpi) {
  const HGDIOBJ old = SelectObject(context, deviceFont);
  const UINT oldAlign = SetTextAlign(context, TA_LEFT | TA_TOP | TA_NOUPDATECP);
  std::vector<INT> advances;
  for (const TextRun& run : runs) {
    const UINT length = static_cast<UINT>(run.text.size());
    const bool placed = run.advances.size() == run.text.size();
    // Each character's left edge is its layout place scaled, so rounding never adds up.
    advances.clear();
    int layoutRight = 0;
    int left = 0;
    for (std::size_t i = 0; placed && i < run.text.size(); ++i) {
      layoutRight += run.advances[i];
      const int right = ToDevice(layoutRight, dpi);
      advances.push_back(right - left);
      left = right;
    }
    ExtTextOutW(context, box.left + ToDevice(run.start.x, dpi),
                box.top + ToDevice(run.start.y, dpi), ETO_CLIPPED, &box, run.text.data(), length,
                placed ? advances.data() : nullptr);
  }
  SetTextAlign(context, oldAlign);
  SelectObject(context, old);
}

}  // namespace apology::win32
