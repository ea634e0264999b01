/*
 * Opens the MP3 with TagLib, reading average audio properties. It sums the lengths of the generic
 * tag fields, the last frame's text for a few ID3v2 frame ids, the size of the last attached
 * picture, and the audio numbers. The sum serves as a checksum; a file TagLib cannot parse gives
 * 0.
 */
#include "TagLibReader.h"

#include <taglib/attachedpictureframe.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/unsynchronizedlyricsframe.h>

namespace tavio::bench {

std::size_t ReadWithTagLib(const std::string& path) {
  TagLib::MPEG::File file(path.c_str(), true, TagLib::AudioProperties::Average);
  if (!file.isValid()) return 0;
  std::size_t sum = 0;
  if (TagLib::Tag* tag = file.tag()) {
    for (const TagLib::String& text : {tag->title(), tag->artist(), tag->album(), tag->comment(), tag->genre()}) {
      sum += text.to8Bit(true).size();
    }
    // Year and track are added as numbers, not as text lengths.
    sum += tag->year() + tag->track();
  }
  if (TagLib::ID3v2::Tag* id3v2 = file.ID3v2Tag()) {
    const auto& frames = id3v2->frameListMap();
    for (const char* id : {"TCOM", "TENC", "TCOP", "WXXX", "USLT"}) {
      if (auto it = frames.find(id); it != frames.end() && !it->second.isEmpty()) {
        // Only the last frame with each id is counted, and only when at least one exists.
        sum += it->second.back()->toString().to8Bit(true).size();
      }
    }
    if (auto it = frames.find("APIC"); it != frames.end() && !it->second.isEmpty()) {
      // The cast yields null for a frame that is not a picture frame, and that frame is then
      // skipped.
      auto* picture = dynamic_cast<TagLib::ID3v2::AttachedPictureFrame*>(it->second.back());
      if (picture) sum += picture->picture().size();
    }
  }
  if (TagLib::AudioProperties* audio = file.audioProperties()) {
    sum += audio->bitrate() + audio->sampleRate() + audio->channels() + audio->lengthInSeconds();
  }
  return sum;
}

}  // namespace tavio::bench
