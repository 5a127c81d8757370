#pragma once
// What the toolbox's result does to the project it goes into. Close puts the result into the
// image table and the main frame drops the edited picture unless another sequence or the
// overlay still uses it, so the project after Close holds the result in its place or beside it.
struct MorphDocument;
class CPicture;

namespace ToolBoxProjectLimit
{
// Address space of doc's project after Close with a result of width x height for the picture
// edited, which the current sequence names (ProjectFormat::ProjectBytes).
unsigned long long BytesAfterClose(const MorphDocument& doc, const CPicture* edited, int width, int height);
// Address space of doc's project as it stands.
unsigned long long BytesNow(const MorphDocument& doc);
// Whether Close may add such a result: within ProjectFormat::MaxProjectBytes, or no larger than
// the project already is, so that a result never makes a project that cannot open again.
bool ResultAllowed(const MorphDocument& doc, const CPicture* edited, int width, int height);
} // namespace ToolBoxProjectLimit
