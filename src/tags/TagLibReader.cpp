/*
 * Reads tags, ReplayGain values, a cover picture and stream information through TagLib for the
 * kinds the player has no reader of its own for. ReadTagLibTags wraps the SongFile in a
 * SongFileStream and opens it with the TagLib class for the kind, trying four codecs in turn for
 * Ogg. Any file without a positive sample rate is refused. From the file's property map it takes
 * the texts and ReplayGain values, then adds MP4 freeform and Opus R128 gains. It picks one
 * picture by container and writes codec, rate, channel and duration text, all into a fresh TagInfo
 * that replaces info only on success.
 */
#include "tags/TagLibReader.h"

#include <taglib/aifffile.h>
#include <taglib/apetag.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/mp4file.h>
#include <taglib/mpcfile.h>
#include <taglib/oggflacfile.h>
#include <taglib/opusfile.h>
#include <taglib/speexfile.h>
#include <taglib/trueaudiofile.h>
#include <taglib/tpropertymap.h>
#include <taglib/vorbisfile.h>
#include <taglib/wavfile.h>
#include <taglib/wavpackfile.h>
#include <taglib/xiphcomment.h>

#include <array>
#include <memory>
#include <string_view>

#include "base/DurationFormat.h"
#include "tags/ReplayGainText.h"
#include "tags/SongFileStream.h"

namespace tavio {
namespace {

using TagLib::ByteVector;

// The file when the tag library accepts it and finds an audio stream in it:
// some readers accept any bytes that hold no tag they know.
std::unique_ptr<TagLib::File> FirstValid(std::unique_ptr<TagLib::File> file) {
  // A sample rate of 0 means no audio stream was found even when isValid holds. Such a file is
  // dropped so the caller reports failure.
  const bool valid = file && file->isValid() && file->audioProperties() && file->audioProperties()->sampleRate() > 0;
  return valid ? std::move(file) : nullptr;
}

// An Ogg file may carry any of four codecs; the first page tells which, and
// each reader refuses a stream of another codec.
std::unique_ptr<TagLib::File> OpenOgg(TagLib::IOStream& stream) {
  // The first reader that yields a valid stream wins, in the order Vorbis, Opus, Ogg FLAC, Speex.
  // That class later decides the codec name and where the picture is looked for.
  if (auto file = FirstValid(std::make_unique<TagLib::Ogg::Vorbis::File>(&stream))) return file;
  if (auto file = FirstValid(std::make_unique<TagLib::Ogg::Opus::File>(&stream))) return file;
  if (auto file = FirstValid(std::make_unique<TagLib::Ogg::FLAC::File>(&stream))) return file;
  return FirstValid(std::make_unique<TagLib::Ogg::Speex::File>(&stream));
}

std::unique_ptr<TagLib::File> OpenFile(SongKind kind, TagLib::IOStream& stream) {
  // FLAC and True Audio files may carry ID3v2 tags, so only those two readers are given the frame
  // factory.
  auto* frames = TagLib::ID3v2::FrameFactory::instance();
  switch (kind) {
    case SongKind::Flac: return FirstValid(std::make_unique<TagLib::FLAC::File>(&stream, frames));
    case SongKind::Ogg: return OpenOgg(stream);
    case SongKind::Opus: return FirstValid(std::make_unique<TagLib::Ogg::Opus::File>(&stream));
    case SongKind::Mp4: return FirstValid(std::make_unique<TagLib::MP4::File>(&stream));
    case SongKind::Wav: return FirstValid(std::make_unique<TagLib::RIFF::WAV::File>(&stream));
    case SongKind::Aiff: return FirstValid(std::make_unique<TagLib::RIFF::AIFF::File>(&stream));
    case SongKind::WavPack: return FirstValid(std::make_unique<TagLib::WavPack::File>(&stream));
    case SongKind::Musepack: return FirstValid(std::make_unique<TagLib::MPC::File>(&stream));
    case SongKind::TrueAudio: return FirstValid(std::make_unique<TagLib::TrueAudio::File>(&stream, frames));
    // These kinds are read by the player's own readers or by none. They have no TagLib class here
    // and give nullptr, which ReadTagLibTags reports as false.
    case SongKind::Other:
    case SongKind::Wma:
    case SongKind::Ape:
    case SongKind::Mp3: break;
  }
  return nullptr;
}

// to8Bit(true) yields UTF-8, the encoding every TagInfo text uses.
std::string Utf8(const TagLib::String& text) { return text.to8Bit(true); }

// Several values of one key become one text, and empty values are skipped: ["A", "", "B"] gives "A
// / B".
std::string Joined(const TagLib::StringList& values) {
  std::string joined;
  for (const TagLib::String& value : values) {
    if (value.isEmpty()) continue;
    if (!joined.empty()) joined += " / ";
    joined += Utf8(value);
  }
  return joined;
}

// Keys are tried in order and the first with non-empty joined text wins, so an empty DATE falls
// through to YEAR.
std::string FirstOf(const TagLib::PropertyMap& properties, std::initializer_list<const char*> keys) {
  for (const char* key : keys) {
    auto found = properties.find(key);
    if (found != properties.end()) {
      std::string text = Joined(found->second);
      if (!text.empty()) return text;
    }
  }
  return {};
}

// USLT frames with a description appear as "LYRICS:<description>".
std::string LyricsOf(const TagLib::PropertyMap& properties) {
  std::string lyrics = FirstOf(properties, {"LYRICS", "UNSYNCEDLYRICS"});
  // The loop stops once lyrics are found. Among several described lyrics frames, the first in the
  // map's order wins.
  for (auto it = properties.begin(); lyrics.empty() && it != properties.end(); ++it) {
    if (it->first.startsWith("LYRICS:")) lyrics = Joined(it->second);
  }
  return lyrics;
}

void ReadTexts(const TagLib::PropertyMap& properties, TagInfo& info) {
  info.Title = FirstOf(properties, {"TITLE"});
  info.Artist = FirstOf(properties, {"ARTIST"});
  info.Album = FirstOf(properties, {"ALBUM"});
  info.Year = FirstOf(properties, {"DATE", "YEAR"});
  info.Track = FirstOf(properties, {"TRACKNUMBER"});
  info.Genre = FirstOf(properties, {"GENRE"});
  info.Comment = FirstOf(properties, {"COMMENT", "DESCRIPTION"});
  info.Composer = FirstOf(properties, {"COMPOSER"});
  info.Copyright = FirstOf(properties, {"COPYRIGHT"});
  info.Url = FirstOf(properties, {"URL"});
  info.Lyrics = LyricsOf(properties);
}

// Only the first value of a key counts for ReplayGain. An empty list gives empty text, which the
// parsers refuse.
std::string FirstValue(const TagLib::StringList& values) { return values.isEmpty() ? std::string() : Utf8(values.front()); }

// MP4 files keep ReplayGain values in freeform items named
// "----:com.apple.iTunes:replaygain_track_gain" and so on, which the tag
// library leaves out of the properties.
void ReadMp4ReplayGain(const TagLib::MP4::Tag& tag, ReplayGainInfo& gain) {
  // The rest of the key, such as "replaygain_track_gain", matches a rule because
  // ReadReplayGainItem ignores letter case.
  constexpr std::string_view kFreeformPrefix = "----:com.apple.iTunes:";
  for (const auto& [name, item] : tag.itemMap()) {
    const std::string key = Utf8(name);
    if (key.starts_with(kFreeformPrefix)) {
      ReadReplayGainItem(std::string_view(key).substr(kFreeformPrefix.size()), FirstValue(item.toStringList()), gain);
    }
  }
}

// The ReplayGain values of Vorbis comments, APEv2 items and ID3v2 TXXX frames
// (all of which reach the properties) and of MP4 freeform items. Opus files
// may carry R128 gains, which stand in for absent ReplayGain gains.
ReplayGainInfo ReplayGainOf(TagLib::File& file, const TagLib::PropertyMap& properties) {
  ReplayGainInfo gain;
  // Every property is offered, and keys that are not ReplayGain keys are ignored. When one value
  // appears under several spellings of its key, the later one in map order overwrites the earlier.
  for (const auto& [key, values] : properties) ReadReplayGainItem(Utf8(key), FirstValue(values), gain);
  // MP4 freeform values are read after the properties, so they override any value the properties
  // gave.
  if (auto* mp4 = dynamic_cast<TagLib::MP4::File*>(&file); mp4 && mp4->hasMP4Tag()) ReadMp4ReplayGain(*mp4->tag(), gain);
  if (dynamic_cast<TagLib::Ogg::Opus::File*>(&file)) {
    const auto r128 = [&](const char* key) {
      const auto found = properties.find(key);
      return found == properties.end() ? std::nullopt : ParseR128Gain(FirstValue(found->second));
    };
    // R128 gains only fill a gain that is still absent, so a REPLAYGAIN gain wins. R128 gives no
    // peaks. For example, R128_TRACK_GAIN "-512" yields +3 dB.
    if (!gain.trackGain) gain.trackGain = r128("R128_TRACK_GAIN");
    if (!gain.albumGain) gain.albumGain = r128("R128_ALBUM_GAIN");
  }
  return gain;
}

// Copies the bytes into a vector the caller owns, independent of the TagLib buffer.
std::vector<std::byte> Bytes(const ByteVector& data) {
  const auto* begin = reinterpret_cast<const std::byte*>(data.data());
  return std::vector<std::byte>(begin, begin + data.size());
}

// Keeps the first picture seen, replaced once by a front cover.
class PictureChoice {
 public:
  void Offer(const ByteVector& data, bool frontCover) {
    // Empty data is ignored. Once a front cover is held nothing replaces it, and while another
    // picture is held only a front cover replaces it. Offers of back, front, back keep the front;
    // back, then another back keep the first.
    if (data.isEmpty() || chosenFront_ || (!chosen_.isEmpty() && !frontCover)) return;
    chosen_ = data;
    chosenFront_ = frontCover;
  }
  std::vector<std::byte> Chosen() const { return Bytes(chosen_); }

 private:
  ByteVector chosen_;
  bool chosenFront_ = false;
};

void OfferFlacPictures(const TagLib::List<TagLib::FLAC::Picture*>& pictures, PictureChoice& choice) {
  for (const TagLib::FLAC::Picture* picture : pictures) {
    choice.Offer(picture->data(), picture->type() == TagLib::FLAC::Picture::FrontCover);
  }
}

void OfferId3v2Pictures(TagLib::ID3v2::Tag* tag, PictureChoice& choice) {
  if (!tag) return;
  for (const TagLib::ID3v2::Frame* frame : tag->frameList("APIC")) {
    const auto* picture = dynamic_cast<const TagLib::ID3v2::AttachedPictureFrame*>(frame);
    if (picture) choice.Offer(picture->picture(), picture->type() == TagLib::ID3v2::AttachedPictureFrame::FrontCover);
  }
}

// APEv2 covers are binary items "Cover Art (...)": a file name, a NUL, the bytes.
void OfferApePictures(TagLib::APE::Tag* tag, PictureChoice& choice) {
  if (!tag) return;
  for (const auto& [key, item] : tag->itemListMap()) {
    if (!key.startsWith("COVER ART") || item.type() != TagLib::APE::Item::Binary) continue;
    const ByteVector value = item.binaryData();
    // The bytes after the first NUL are the image, so "a.jpg", a NUL, then the image offers just
    // the image. An item without a NUL offers nothing.
    const int nul = value.find('\0');
    // Only the key "COVER ART (FRONT)" marks a front cover. Other cover items count as non-front.
    if (nul >= 0) choice.Offer(value.mid(static_cast<unsigned int>(nul) + 1), key == "COVER ART (FRONT)");
  }
}

std::vector<std::byte> PictureOf(TagLib::File& file) {
  PictureChoice choice;
  if (auto* flac = dynamic_cast<TagLib::FLAC::File*>(&file)) {
    // FLAC pictures are offered in this order: the file's own, then the Vorbis comment's, then
    // ID3v2's. Without a front cover, the first non-empty picture in that order is kept.
    OfferFlacPictures(flac->pictureList(), choice);
    if (flac->hasXiphComment()) OfferFlacPictures(flac->xiphComment()->pictureList(), choice);
    OfferId3v2Pictures(flac->hasID3v2Tag() ? flac->ID3v2Tag() : nullptr, choice);
  } else if (auto* comment = dynamic_cast<TagLib::Ogg::XiphComment*>(file.tag())) {
    OfferFlacPictures(comment->pictureList(), choice);
  } else if (auto* mp4 = dynamic_cast<TagLib::MP4::File*>(&file)) {
    if (mp4->hasMP4Tag() && mp4->tag()->contains("covr")) {
      // Every MP4 cover counts as a front cover, so the first non-empty covr entry is kept.
      for (const auto& cover : mp4->tag()->item("covr").toCoverArtList()) choice.Offer(cover.data(), true);
    }
  } else if (auto* wav = dynamic_cast<TagLib::RIFF::WAV::File*>(&file)) {
    OfferId3v2Pictures(wav->hasID3v2Tag() ? wav->ID3v2Tag() : nullptr, choice);
  } else if (auto* aiff = dynamic_cast<TagLib::RIFF::AIFF::File*>(&file)) {
    OfferId3v2Pictures(aiff->hasID3v2Tag() ? aiff->tag() : nullptr, choice);
  } else if (auto* tta = dynamic_cast<TagLib::TrueAudio::File*>(&file)) {
    OfferId3v2Pictures(tta->hasID3v2Tag() ? tta->ID3v2Tag() : nullptr, choice);
  } else if (auto* wavPack = dynamic_cast<TagLib::WavPack::File*>(&file)) {
    OfferApePictures(wavPack->hasAPETag() ? wavPack->APETag() : nullptr, choice);
  } else if (auto* mpc = dynamic_cast<TagLib::MPC::File*>(&file)) {
    OfferApePictures(mpc->hasAPETag() ? mpc->APETag() : nullptr, choice);
  }
  return choice.Chosen();
}

std::string CodecName(TagLib::File& file) {
  // For MP4 files the codec inside decides the name. Every other kind is named by its reader
  // class.
  if (auto* mp4 = dynamic_cast<TagLib::MP4::File*>(&file); mp4 && mp4->audioProperties()) {
    switch (mp4->audioProperties()->codec()) {
      case TagLib::MP4::Properties::AAC: return "AAC";
      case TagLib::MP4::Properties::ALAC: return "ALAC";
      case TagLib::MP4::Properties::Unknown: return "MP4";
    }
  }
  if (dynamic_cast<TagLib::FLAC::File*>(&file)) return "FLAC";
  if (dynamic_cast<TagLib::Ogg::Vorbis::File*>(&file)) return "Ogg Vorbis";
  if (dynamic_cast<TagLib::Ogg::Opus::File*>(&file)) return "Opus";
  if (dynamic_cast<TagLib::Ogg::FLAC::File*>(&file)) return "Ogg FLAC";
  if (dynamic_cast<TagLib::Ogg::Speex::File*>(&file)) return "Speex";
  if (dynamic_cast<TagLib::RIFF::WAV::File*>(&file)) return "WAV";
  if (dynamic_cast<TagLib::RIFF::AIFF::File*>(&file)) return "AIFF";
  if (dynamic_cast<TagLib::WavPack::File*>(&file)) return "WavPack";
  if (dynamic_cast<TagLib::MPC::File*>(&file)) return "Musepack";
  if (dynamic_cast<TagLib::TrueAudio::File*>(&file)) return "True Audio";
  // A file of any other class leaves Encoding empty.
  return {};
}

std::string ChannelText(int channels) {
  if (channels == 1) return "单声道";
  if (channels == 2) return "立体声";
  // One and two channels have names of their own. More channels give the count followed by a
  // suffix, and zero or fewer give empty text.
  return channels > 2 ? std::to_string(channels) + " 声道" : std::string();
}

void ReadStreamInfo(TagLib::File& file, TagInfo& info) {
  info.Encoding = CodecName(file);
  const TagLib::AudioProperties* properties = file.audioProperties();
  if (!properties) return;
  // Bit rate and sample rate are written only when positive, so otherwise they keep the empty
  // text.
  if (properties->bitrate() > 0) info.BitRate = std::to_string(properties->bitrate());
  if (properties->sampleRate() > 0) info.SampleRate = std::to_string(properties->sampleRate());
  info.ChannelMode = ChannelText(properties->channels());
  if (properties->lengthInMilliseconds() > 0) {
    // The length goes in as fractional seconds, so 215500 ms becomes 215.5, and WholeSeconds makes
    // it whole before formatting.
    info.Duration = FormatDuration(WholeSeconds(properties->lengthInMilliseconds() / 1000.0));
  }
}

}  // namespace

bool ReadTagLibTags(const SongFile& song, SongKind kind, TagInfo& info) {
  SongFileStream stream(song);
  // The TagLib file points at the stream, which refers to song. The file is declared after the
  // stream, so it is destroyed first.
  const std::unique_ptr<TagLib::File> file = OpenFile(kind, stream);
  if (!file) return false;
  // Everything is read into a fresh record and moved over at the end. On failure info is
  // untouched. On success, fields this reader never fills, such as Version, end up empty.
  TagInfo read;
  const TagLib::PropertyMap properties = file->properties();
  ReadTexts(properties, read);
  read.ReplayGain = ReplayGainOf(*file, properties);
  read.Picture = PictureOf(*file);
  ReadStreamInfo(*file, read);
  info = std::move(read);
  return true;
}

}  // namespace tavio
