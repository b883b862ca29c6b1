#pragma once

#include "ClipTransform.h"
#include "Geometry.h"
#include "PlaceObject.h"
#include "SoundTransform.h"

#include <QRectF>
#include <QString>
#include <map>
#include <QByteArray>
#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace swf {

class Avm;
class BitmapSurface;
class ClipDrawing;
class MovieDefinition;
class ClipObject;
class Object;
class Timeline;

// One entry of a display list: a sprite instance with a timeline of its own, or any other
// character (shape, text, button) with an empty one. Holds what a renderer needs (character,
// depth, matrix, colour transform, clip depth, visibility) and the timeline state.
class MovieClip {
public:
    // Depths in files start at 1; scripts see depth - kDepthOffset.
    static constexpr int kDepthOffset = 16384;
    // Scripts make clips up to this depth and remove them below kMaxRemovableDepth.
    static constexpr int kMaxDepth = 2130706428;
    static constexpr int kMaxRemovableDepth = 2130706416;

    MovieClip(Avm& avm, MovieClip* parent, int characterId, const Timeline* timeline);
    ~MovieClip();
    MovieClip(const MovieClip&) = delete;
    MovieClip& operator=(const MovieClip&) = delete;

    MovieClip* parent() const { return m_parent; }
    // The movie whose characters this clip shows: its parent's, or one loaded into it.
    const MovieDefinition& movie() const { return *m_movie; }
    const std::shared_ptr<const MovieDefinition>& sharedMovie() const { return m_movie; }
    // What _root names here: the level at the top, or the nearest clip above with _lockroot.
    MovieClip* rootClip();
    bool lockRoot() const { return m_lockRoot; }
    void setLockRoot(bool lockRoot) { m_lockRoot = lockRoot; }
    int depth() const { return m_depth; }
    void setLevel(int number) { m_depth = number; }   // for a clip without parent
    int characterId() const { return m_characterId; }
    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    bool isSprite() const { return m_timeline != nullptr; }
    bool isScriptable() const;   // not a shape, static text or bitmap
    ClipObject* object();
    ClipObject* objectIfMade() const { return m_object; }
    // Gives the clip another script object (a text field made by a script gets one of its own);
    // the old one keeps its variables but no longer reaches the clip.
    void replaceObject(ClipObject* object);
    QString dotPath() const;     // "_level0.a.b"; a level (a clip without parent) is named by its depth
    QString slashPath() const;   // "/a/b"

    const Matrix& matrix() const { return m_transform.matrix(); }
    void setMatrix(const Matrix& matrix) { m_transform.setMatrix(matrix); }
    // The matrix with the scales and rotation scripts see.
    ClipTransform& transform() { return m_transform; }
    const ClipTransform& transform() const { return m_transform; }
    // A script moved, scaled, turned or faded the clip: the timeline no longer changes its
    // matrix and colour transform.
    void markTransformedByScript() { m_transformedByScript = true; }
    // Whether the clip shows a focus rectangle; unset, the player's setting decides.
    std::optional<bool> focusRect() const { return m_focusRect; }
    void setFocusRect(std::optional<bool> focusRect) { m_focusRect = focusRect; }
    const ColorTransform& colorTransform() const { return m_colorTransform; }
    void setColorTransform(const ColorTransform& cx) { m_colorTransform = cx; }
    // The volume and speaker mix of the sounds a Sound made for this clip plays.
    SoundTransform& soundTransform() { return m_soundTransform; }
    bool visible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    int clipDepth() const { return m_clipDepth; }
    int ratio() const { return m_ratio; }
    BlendMode blendMode() const { return m_blendMode; }
    void setBlendMode(BlendMode mode) { m_blendMode = mode; }
    // A script asked the player to keep the clip as a picture (it draws the same either way).
    bool cacheAsBitmap() const { return m_cacheAsBitmap; }
    void setCacheAsBitmap(bool cache) { m_cacheAsBitmap = cache; }
    const std::vector<Filter>& filters() const { return m_filters; }
    void setFilters(std::vector<Filter> filters) { m_filters = std::move(filters); }
    // The colour filling the clip's bounds behind it, from its placement or set by a script.
    std::optional<QRgb> opaqueBackground() const;
    // The part of its content a clip shows, in its own pixels, when a script set its scrollRect:
    // the content moves by the corner and is cut to the size.
    std::optional<QRectF> scrollRect() const;
    // What scripts drew into the clip, below its children; null until they draw.
    const ClipDrawing* drawing() const { return m_drawing.get(); }
    ClipDrawing& editDrawing();
    // A script mask (setMask): the clip shows only where its mask's shapes are, and the mask
    // itself is not drawn. Either clip may go away first; the other then forgets it.
    MovieClip* mask() const;
    bool isMask() const;
    void setMask(MovieClip* mask);

    const std::map<int, std::unique_ptr<MovieClip>>& children() const { return m_children; }
    MovieClip* childByName(const QString& name, bool caseSensitive) const;
    MovieClip* childAtDepth(int depth) const;
    // The clip a script reaches by a child's name: the child, or this clip for a shape given a
    // name (shapes have no object of their own); none for an empty name.
    MovieClip* scriptChild(const QString& name, bool caseSensitive);

    int currentFrame() const { return m_currentFrame; }
    int totalFrames() const;
    bool isPlaying() const { return m_playing; }
    void play() { m_playing = true; }
    void stop() { m_playing = false; }
    // Frame 0 and below is ignored; frames past the loaded ones go to the last loaded one.
    void gotoFrame(qint64 frame, bool play);
    bool gotoLabel(const QString& label, bool play);
    void nextFrame();
    std::optional<int> frameNumber(const QString& numberOrLabel) const;
    std::vector<QByteArray> frameActions(int frame) const;
    void prevFrame();

    // One tick of this clip's own timeline (the runtime visits every clip, newest first).
    void advance();
    // Shows frame 1 of a clip that has just been placed, and queues its construction with the
    // init object a script gave.
    void enterFirstFrame(Object* initObject = nullptr);
    // Runs when the construction queued for the clip is due (see ActionQueue).
    void construct(Object* initObject);
    MovieClip* movieClipOfTimeline();

    // loadMovie: the clip shows the main timeline of another movie from its first frame; its
    // children, variables and drawing go, its name, depth, placement and clip events stay.
    void replaceMovie(std::shared_ptr<const MovieDefinition> movie, const QString& url);
    // loadMovie of a picture (JPEG, PNG, GIF): the clip shows it in place of its content, and
    // counts the picture's file as its bytes.
    void showImage(std::shared_ptr<BitmapSurface> image, const QString& url, qsizetype fileSize);
    std::optional<qsizetype> imageFileSize() const { return m_imageFileSize; }
    // The URL of the movie the clip belongs to (_url).
    QString url() const;
    // unloadMovie: the clip stays, empty.
    void unloadMovie();
    // Variables arrived for the clip (loadVariables): its data events run.
    void dataLoaded();

    // Script-made instances.
    MovieClip* attach(int characterId, const QString& name, int depth, Object* initObject = nullptr);
    MovieClip* duplicate(const QString& name, int depth, Object* initObject = nullptr);
    // attachBitmap: a child showing a script's bitmap, one pixel per 20 twips, until the bitmap
    // is disposed. Scripts cannot reach it by name.
    MovieClip* attachBitmap(std::shared_ptr<BitmapSurface> bitmap, int depth, bool smoothing);
    const BitmapSurface* attachedBitmap() const { return m_bitmap.get(); }
    bool smoothsBitmap() const { return m_smoothing; }
    void removeChild(int depth);
    bool isRemovable() const;
    // Moves the child at one depth to another, and the child there (if any) to the first; the
    // timeline no longer manages either.
    void swapChildren(int depth, int otherDepth);

private:
    struct Placement {
        PlaceObject place;
        MovieClip* existing = nullptr;
        int frame = 0;   // frame that placed the character
        std::size_t index = 0;   // of the command that placed it within that frame
    };

    void showFrame(int target);
    std::map<int, Placement> currentPlacements();
    void applyCommands(std::map<int, Placement>& placements, int frame);
    std::vector<Placement> reconcile(std::map<int, Placement>& placements, bool rebuilding);
    void showTargetFrame(const std::vector<Placement>& fresh, std::size_t next);
    void placeFresh(const Placement& placement);
    bool hasEventMethods() const;
    MovieClip* create(const PlaceObject& place);
    void applyPlacement(const PlaceObject& place);
    void queueEvent(ClipEvent event, const QString& method);

    void clearContent();
    void queueUnload();

    Avm& m_avm;
    quint64 m_serial;
    MovieClip* m_parent;
    std::shared_ptr<const MovieDefinition> m_movie;
    QString m_url;   // of a movie loaded into this clip
    int m_characterId;
    const Timeline* m_timeline;
    ClipObject* m_object = nullptr;
    QString m_name;
    int m_depth = 0;
    ClipTransform m_transform;
    bool m_transformedByScript = false;
    std::optional<bool> m_focusRect;
    bool m_cacheAsBitmap = false;
    ColorTransform m_colorTransform;
    SoundTransform m_soundTransform;
    bool m_visible = true;
    bool m_lockRoot = false;
    int m_clipDepth = 0;
    int m_ratio = 0;
    BlendMode m_blendMode = BlendMode::Normal;
    std::vector<Filter> m_filters;
    std::optional<QRgb> m_background;
    std::unique_ptr<ClipDrawing> m_drawing;
    std::shared_ptr<BitmapSurface> m_bitmap;
    std::optional<qsizetype> m_imageFileSize;   // of a loaded picture
    bool m_smoothing = false;
    quint64 m_maskSerial = 0;       // of the clip masking this one
    quint64 m_maskingSerial = 0;    // of the clip this one masks
    std::vector<ClipAction> m_clipActions;
    bool m_fromTimeline = false;
    int m_placedCharacterId = 0;   // the timeline's character, kept when a movie is loaded into the clip
    int m_placedOnFrame = 0;   // frame of the parent whose PlaceObject made this instance
    int m_currentFrame = 0;
    bool m_playing = true;
    std::map<int, std::unique_ptr<MovieClip>> m_children;
};

} // namespace swf
