/*
 * Streams result notes into a JSON object that the caller has opened and closes itself; with no
 * notes the key still appears, holding an empty array.
 */
#include "cli/notes_json.h"

namespace quarvex {

void writeNotes(JsonWriter& json, std::span<const ResultNote> notes) {
    json.key("notes").beginArray();
    for (const ResultNote& note : notes) {
        json.beginObject();
        json.key("code").value(noteCodeName(note.code));
        if (note.method)
            json.key("method").value(noteMethodName(*note.method));
        json.key("text").value(note.text);
        json.endObject();
    }
    json.endArray();
}

} // namespace quarvex
