#include "MovieClip.h"

#include "Avm.h"
#include "BitmapSurface.h"
#include "ClipDrawing.h"
#include "ClipObject.h"
#include "MovieDefinition.h"
#include "Timeline.h"

#include <algorithm>
#include <cmath>

namespace swf {

MovieClip::MovieClip(Avm& avm, MovieClip* parent, int characterId, const Timeline* timeline)
    : m_avm(avm), m_serial(avm.registerClip(this)), m_parent(parent),
      m_movie(parent ? parent->m_movie : avm.sharedMovie()), m_characterId(characterId), m_timeline(timeline)
{
}

MovieClip::~MovieClip()
{
    setMask(nullptr);
    if (MovieClip* masked = m_avm.clipBySerial(m_maskingSerial); masked && masked->m_maskSerial == m_serial)
        masked->m_maskSerial = 0;
    m_children.clear();
    if (m_object)
        m_object->detach();
    m_avm.unregisterClip(m_serial);
}

ClipDrawing& MovieClip::editDrawing()
{
    if (!m_drawing)
        m_drawing = std::make_unique<ClipDrawing>();
    return *m_drawing;
}

std::optional<QRgb> MovieClip::opaqueBackground() const
{
    if (m_object) {
        const std::optional<Value> set = m_object->getOwn(QStringLiteral("opaqueBackground"), false);
        if (set && set->isNumber() && std::isfinite(set->number()))
            return QRgb(0xff000000u | (quint32(qint64(set->number())) & 0xffffffu));
        if (set && set->isNullish())
            return std::nullopt;
    }
    return m_background;
}

std::optional<QRectF> MovieClip::scrollRect() const
{
    const std::optional<Value> set = m_object ? m_object->getOwn(QStringLiteral("scrollRect"), false) : std::nullopt;
    const Object* rect = set ? set->object() : nullptr;
    if (!rect)
        return std::nullopt;
    const auto number = [rect](const char* name) {
        const std::optional<Value> value = rect->getOwn(QLatin1String(name), false);
        return value && value->isNumber() && std::isfinite(value->number()) ? value->number() : 0.0;
    };
    return QRectF(number("x"), number("y"), number("width"), number("height"));
}

MovieClip* MovieClip::mask() const
{
    return m_maskSerial ? m_avm.clipBySerial(m_maskSerial) : nullptr;
}

bool MovieClip::isMask() const
{
    const MovieClip* masked = m_maskingSerial ? m_avm.clipBySerial(m_maskingSerial) : nullptr;
    return masked && masked->m_maskSerial == m_serial;
}

void MovieClip::setMask(MovieClip* mask)
{
    if (MovieClip* old = this->mask(); old && old->m_maskingSerial == m_serial)
        old->m_maskingSerial = 0;
    if (mask) {
        if (MovieClip* previous = m_avm.clipBySerial(mask->m_maskingSerial); previous && previous != this)
            previous->m_maskSerial = 0;   // a clip masks one other clip at a time
        mask->m_maskingSerial = m_serial;
    }
    m_maskSerial = mask && mask != this ? mask->m_serial : 0;
}

bool MovieClip::isScriptable() const
{
    if (m_bitmap && !m_imageFileSize)   // a bitmap attached by a script; a loaded picture's clip stays a clip
        return false;
    const Character* character = m_movie->character(m_characterId);   // videos get no instance name
    return !character || character->getsInstanceName() || character->tagCode == TagCode::DefineVideoStream;
}

ClipObject* MovieClip::object()
{
    if (!m_object)
        m_object = m_avm.makeClipObject(this);
    return m_object;
}

void MovieClip::replaceObject(ClipObject* object)
{
    if (m_object)
        m_object->detach();
    m_object = object;
}

MovieClip* MovieClip::rootClip()
{
    MovieClip* clip = this;
    while (clip->m_parent && !clip->m_lockRoot)
        clip = clip->m_parent;
    return clip;
}

QString MovieClip::dotPath() const
{
    return m_parent ? m_parent->dotPath() + QLatin1Char('.') + m_name : QStringLiteral("_level%1").arg(m_depth);
}

QString MovieClip::slashPath() const
{
    if (!m_parent)
        return m_depth == 0 ? QStringLiteral("/") : QStringLiteral("_level%1/").arg(m_depth);
    const QString parentPath = m_parent->slashPath();
    return (parentPath == QLatin1String("/") ? QString() : parentPath) + QLatin1Char('/') + m_name;
}

MovieClip* MovieClip::childByName(const QString& name, bool caseSensitive) const
{
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (const auto& [depth, child] : m_children) {
        if (child->m_name.compare(name, cs) == 0)
            return child.get();
    }
    return nullptr;
}

MovieClip* MovieClip::scriptChild(const QString& name, bool caseSensitive)
{
    MovieClip* child = name.isEmpty() ? nullptr : childByName(name, caseSensitive);
    return child && !child->isScriptable() ? this : child;
}

MovieClip* MovieClip::childAtDepth(int depth) const
{
    auto it = m_children.find(depth);
    return it == m_children.end() ? nullptr : it->second.get();
}

int MovieClip::totalFrames() const
{
    return m_timeline ? m_timeline->frameCount() : 1;
}

void MovieClip::gotoFrame(qint64 frame, bool play)
{
    m_playing = play;
    if (frame < 1 || !m_timeline)
        return;
    const int target = static_cast<int>(std::min<qint64>(frame, m_timeline->loadedFrames()));
    if (target != m_currentFrame)
        showFrame(target);
}

bool MovieClip::gotoLabel(const QString& label, bool play)
{
    const auto frame = m_timeline ? m_timeline->frameOfLabel(label) : std::nullopt;
    if (!frame)
        return false;
    gotoFrame(*frame, play);
    return true;
}

void MovieClip::nextFrame()
{
    gotoFrame(std::min(m_currentFrame + 1, totalFrames()), false);
}

std::optional<int> MovieClip::frameNumber(const QString& numberOrLabel) const
{
    bool numeric = false;
    const int number = numberOrLabel.toInt(&numeric);
    if (numeric)
        return number >= 1 && number <= (m_timeline ? m_timeline->loadedFrames() : 1) ? std::optional<int>(number) : std::nullopt;
    return m_timeline ? m_timeline->frameOfLabel(numberOrLabel) : std::nullopt;
}

std::vector<QByteArray> MovieClip::frameActions(int frame) const
{
    return m_timeline ? m_timeline->frame(frame).actions : std::vector<QByteArray>{};
}

void MovieClip::prevFrame()
{
    gotoFrame(std::max(m_currentFrame - 1, 1), false);
}

void MovieClip::advance()
{
    queueEvent(EventEnterFrame, QStringLiteral("onEnterFrame"));
    if (!m_playing || !m_timeline || totalFrames() <= 1)
        return;
    if (m_currentFrame >= totalFrames() && !m_timeline->complete())
        return;
    const int next = m_currentFrame >= totalFrames() ? 1 : m_currentFrame + 1;
    if (next <= m_timeline->loadedFrames())   // frames missing from a damaged file never arrive
        showFrame(next);
}

// Initialize events and the construction go to the queue's earlier levels; the load event
// comes before the actions of the first frame and the clips it places.
void MovieClip::enterFirstFrame(Object* initObject)
{
    for (const ClipAction& action : m_clipActions) {
        if (action.events & EventInitialize)
            m_avm.queueInitializeActions(this, action.actions);
    }
    if (hasEventMethods())
        m_avm.queueConstruction(this, initObject);
    queueEvent(EventLoad, QStringLiteral("onLoad"));
    if (m_timeline)
        showFrame(1);
}

// A new clip becomes an instance of the class registered for its symbol: it takes the class's
// prototype and the properties of the init object (in the order they were made, through their
// setters), its construct events run, and then the constructor with the clip as "this".
void MovieClip::construct(Object* initObject)
{
    ClipObject* self = object();
    Object* constructor = m_avm.classes().constructorOf(m_movie->exportNames(m_characterId));
    if (constructor) {
        if (Object* prototype = m_avm.getMember(Value(constructor), QStringLiteral("prototype")).object())
            self->setPrototype(prototype);
    }
    if (initObject) {
        const std::vector<QString> names = initObject->enumerableNames();
        for (auto name = names.rbegin(); name != names.rend(); ++name)
            m_avm.setMember(Value(self), *name, m_avm.getMember(Value(initObject), *name));
    }
    for (const ClipAction& action : m_clipActions) {
        if (action.events & EventConstruct)
            m_avm.runScript(self, action.actions);
    }
    m_avm.call(m_avm.getMember(Value(self), QStringLiteral("onConstruct")), Value(self), {});
    if (constructor && m_object == self) {
        self->setHidden(QStringLiteral("__constructor__"), Value(constructor));
        if (m_avm.version() < 7)
            self->setHidden(QStringLiteral("constructor"), Value(constructor));
        m_avm.call(Value(constructor), Value(self), {}, self->prototype());
    }
}

bool MovieClip::hasEventMethods() const
{
    return m_timeline || m_characterId == 0;   // sprites and script-made empty clips
}

// The clip actions for the event, then the clip's method of that name.
void MovieClip::queueEvent(ClipEvent event, const QString& method)
{
    for (const ClipAction& action : m_clipActions) {
        if (action.events & event)
            m_avm.queueActions(this, action.actions);
    }
    if (hasEventMethods())
        m_avm.queueEvent(this, method);
}

// Going forward applies the frames in between to the present display list; going backward
// rebuilds it from frame 1, keeping instances made by the same PlaceObject as before.
// Clips placed by frames passed over show their first frame before this frame's actions run.
void MovieClip::showFrame(int target)
{
    const bool rewinding = target <= m_currentFrame;
    std::map<int, Placement> placements = rewinding ? std::map<int, Placement>{} : currentPlacements();
    for (int frame = rewinding ? 1 : m_currentFrame + 1; frame <= target; ++frame) {
        // Replaying frames is work a script asked for: a script going back and forth between
        // the ends of a long timeline must run out of budget, not hang. Charged before anything
        // changes, so a stopped goto leaves the clip as it was.
        m_avm.countInstructions(1 + static_cast<qint64>(m_timeline->frame(frame).commands.size()));
        applyCommands(placements, frame);
    }
    if (rewinding) {
        for (auto& [depth, placement] : placements) {
            MovieClip* present = childAtDepth(depth);
            if (present && present->m_fromTimeline && placement.place.characterId == present->m_placedCharacterId
                && present->m_placedOnFrame == placement.frame)
                placement.existing = present;
        }
    }
    const std::vector<Placement> fresh = reconcile(placements, rewinding);
    m_currentFrame = target;
    std::size_t next = 0;
    for (; next < fresh.size() && fresh[next].frame < target; ++next)
        placeFresh(fresh[next]);
    showTargetFrame(fresh, next);
}

// The frame's actions and the clips it places go in stream order: a placed clip builds its
// first frame at once, so its children exist and its scripts queue before the actions after it.
void MovieClip::showTargetFrame(const std::vector<Placement>& fresh, std::size_t next)
{
    const Frame& content = m_timeline->frame(m_currentFrame);
    for (const auto& [sprite, code] : content.initActions)
        m_avm.runInitActions(*movieClipOfTimeline(), code);
    for (std::size_t i = 0; i < content.actions.size(); ++i) {
        for (; next < fresh.size() && fresh[next].index < content.actionOffsets[i]; ++next)
            placeFresh(fresh[next]);
        m_avm.queueActions(this, content.actions[i]);
    }
    for (; next < fresh.size(); ++next)
        placeFresh(fresh[next]);
}

// A script-made clip at the depth keeps it.
void MovieClip::placeFresh(const Placement& placement)
{
    if (childAtDepth(placement.place.depth))
        return;
    if (MovieClip* clip = create(placement.place)) {
        clip->m_placedOnFrame = placement.frame;
        clip->enterFirstFrame();
    }
}

std::map<int, MovieClip::Placement> MovieClip::currentPlacements()
{
    std::map<int, Placement> placements;
    for (const auto& [depth, child] : m_children) {
        if (!child->m_fromTimeline)
            continue;
        Placement placement;
        placement.place.depth = depth;
        placement.place.characterId = child->m_placedCharacterId;
        placement.existing = child.get();
        placements.emplace(depth, std::move(placement));
    }
    return placements;
}

void MovieClip::applyCommands(std::map<int, Placement>& placements, int frame)
{
    const std::vector<DisplayCommand>& commands = m_timeline->frame(frame).commands;
    for (std::size_t index = 0; index < commands.size(); ++index) {
        const DisplayCommand& command = commands[index];
        if (const auto* remove = std::get_if<RemoveObject>(&command)) {
            placements.erase(remove->depth);
            continue;
        }
        const PlaceObject& place = std::get<PlaceObject>(command);
        auto it = placements.find(place.depth);
        if (it == placements.end()) {
            if (!place.move && place.characterId)
                placements.emplace(place.depth, Placement{place, nullptr, frame, index});
            continue;
        }
        if (!place.move) {
            m_avm.trace(QStringLiteral("Warning: Failed to place object at depth %1.").arg(place.depth));
            continue;   // the depth is taken: a plain place is ignored
        }
        PlaceObject& target = it->second.place;
        if (place.characterId && place.characterId != target.characterId) {
            it->second.existing = nullptr;   // a move with a new character replaces the instance
            it->second.frame = frame;
            it->second.index = index;
        }
        if (place.characterId) target.characterId = place.characterId;
        if (place.matrix) target.matrix = place.matrix;
        if (place.colorTransform) target.colorTransform = place.colorTransform;
        if (place.ratio) target.ratio = place.ratio;
        if (place.name) target.name = place.name;
        if (place.clipDepth) target.clipDepth = place.clipDepth;
        if (place.visible) target.visible = place.visible;
        if (place.blendMode) target.blendMode = place.blendMode;
        if (place.filters) target.filters = place.filters;
        if (place.background) target.background = place.background;
    }
}

// Rebuilding the list also drops script-made clips at the timeline's depths. Returns the
// placements still to be made, in the order of their frames and commands.
std::vector<MovieClip::Placement> MovieClip::reconcile(std::map<int, Placement>& placements, bool rebuilding)
{
    for (auto it = m_children.begin(); it != m_children.end();) {
        auto placement = placements.find(it->first);
        const bool kept = placement != placements.end() && placement->second.existing == it->second.get();
        const bool managed = it->second->m_fromTimeline || (rebuilding && it->first < kDepthOffset);
        if (managed && !kept) {
            it->second->queueUnload();
            it = m_children.erase(it);
        }
        else
            ++it;
    }
    std::vector<Placement> fresh;
    for (auto& [depth, placement] : placements) {
        if (placement.existing)
            placement.existing->applyPlacement(placement.place);
        else
            fresh.push_back(placement);
    }
    std::sort(fresh.begin(), fresh.end(), [](const Placement& a, const Placement& b) {
        return std::pair(a.frame, a.index) < std::pair(b.frame, b.index);
    });
    return fresh;
}

// A sprite that places itself, directly or through others, would nest without end: timelines
// place clips only so many levels deep.
MovieClip* MovieClip::create(const PlaceObject& place)
{
    constexpr int kMaxNesting = 256;
    int levels = 0;
    for (const MovieClip* ancestor = this; ancestor && levels <= kMaxNesting; ancestor = ancestor->parent())
        ++levels;
    const int id = place.characterId.value_or(0);
    const Character* character = m_movie->character(id);
    if (!character || levels > kMaxNesting)
        return nullptr;
    auto clip = std::make_unique<MovieClip>(m_avm, this, id, character->timeline.get());
    clip->m_depth = place.depth;
    clip->m_fromTimeline = true;
    clip->m_placedCharacterId = id;
    if (!place.name && character->getsInstanceName())
        clip->m_name = m_avm.nextInstanceName();
    clip->m_clipActions = place.clipActions;
    clip->applyPlacement(place);
    MovieClip* raw = clip.get();
    m_children[place.depth] = std::move(clip);
    if (character->tagCode == TagCode::DefineEditText)
        raw->object();   // a text field sets its variable when it is placed
    return raw;
}

void MovieClip::applyPlacement(const PlaceObject& place)
{
    if (place.matrix && !m_transformedByScript) m_transform.setMatrix(*place.matrix);
    if (place.colorTransform && !m_transformedByScript) m_colorTransform = *place.colorTransform;
    if (place.ratio) m_ratio = *place.ratio;
    if (place.name) m_name = *place.name;
    if (place.clipDepth) m_clipDepth = *place.clipDepth;
    if (place.visible) m_visible = *place.visible;
    if (place.blendMode) m_blendMode = *place.blendMode;
    if (place.filters) m_filters = *place.filters;
    if (place.background) m_background = *place.background;
}

// Character 0 makes an empty clip. The new clip is built and constructed when this returns.
MovieClip* MovieClip::attach(int characterId, const QString& name, int depth, Object* initObject)
{
    const Character* character = characterId ? m_movie->character(characterId) : nullptr;
    if ((characterId && !character) || depth > kMaxDepth)
        return nullptr;
    auto clip = std::make_unique<MovieClip>(m_avm, this, characterId, character ? character->timeline.get() : nullptr);
    clip->m_depth = depth;
    clip->m_name = name;
    MovieClip* raw = clip.get();
    m_children[depth] = std::move(clip);
    raw->enterFirstFrame(initObject);
    m_avm.runConstruction();
    return raw;
}

MovieClip* MovieClip::attachBitmap(std::shared_ptr<BitmapSurface> bitmap, int depth, bool smoothing)
{
    if (depth > kMaxDepth)
        return nullptr;
    auto clip = std::make_unique<MovieClip>(m_avm, this, 0, nullptr);
    clip->m_depth = depth;
    clip->m_bitmap = std::move(bitmap);
    clip->m_smoothing = smoothing;
    MovieClip* raw = clip.get();
    m_children[depth] = std::move(clip);
    return raw;
}

MovieClip* MovieClip::duplicate(const QString& name, int depth, Object* initObject)
{
    if (!m_parent || depth > kMaxDepth)
        return nullptr;
    MovieClip* parent = m_parent;
    const ClipTransform transform = m_transform;
    const ColorTransform cx = m_colorTransform;
    const std::vector<ClipAction> actions = m_clipActions;
    const bool visible = m_visible;
    const int characterId = m_characterId;
    const auto* character = m_movie->character(characterId);
    auto clip = std::make_unique<MovieClip>(m_avm, parent, characterId, character ? character->timeline.get() : nullptr);
    clip->m_depth = depth;
    clip->m_name = name;
    clip->m_transform = transform;
    clip->m_transformedByScript = m_transformedByScript;
    clip->m_colorTransform = cx;
    clip->m_visible = visible;
    clip->m_blendMode = m_blendMode;
    clip->m_filters = m_filters;
    clip->m_clipActions = actions;
    if (m_drawing)
        clip->m_drawing = std::make_unique<ClipDrawing>(*m_drawing);
    MovieClip* raw = clip.get();
    Avm& avm = m_avm;
    parent->m_children[depth] = std::move(clip);   // may destroy this clip when depths match: no member use below
    raw->enterFirstFrame(initObject);
    avm.runConstruction();
    return raw;
}

void MovieClip::clearContent()
{
    for (const auto& [depth, child] : m_children)
        child->queueUnload();
    m_children.clear();
    m_drawing.reset();
    m_bitmap.reset();
    m_imageFileSize.reset();
    m_currentFrame = 0;
    m_playing = true;
    if (m_object)
        m_object->removeOwnIf([](const QString&) { return true; });
}

void MovieClip::replaceMovie(std::shared_ptr<const MovieDefinition> movie, const QString& url)
{
    clearContent();
    m_url = url;
    m_movie = std::move(movie);
    m_timeline = &m_movie->root();
    m_characterId = 0;
    enterFirstFrame();
}

void MovieClip::showImage(std::shared_ptr<BitmapSurface> image, const QString& url, qsizetype fileSize)
{
    clearContent();
    m_url = url;
    m_timeline = nullptr;
    m_characterId = 0;
    m_bitmap = std::move(image);
    m_imageFileSize = fileSize;
}

QString MovieClip::url() const
{
    for (const MovieClip* clip = this; clip; clip = clip->m_parent) {
        if (!clip->m_url.isEmpty())
            return clip->m_url;
    }
    return m_avm.requests().movieUrl().toString();
}

void MovieClip::unloadMovie()
{
    queueUnload();
    clearContent();
    m_timeline = nullptr;
    m_characterId = 0;
}

void MovieClip::dataLoaded()
{
    queueEvent(EventData, QStringLiteral("onData"));
}

void MovieClip::removeChild(int depth)
{
    if (MovieClip* child = childAtDepth(depth))
        child->queueUnload();
    m_children.erase(depth);
}

// The unload events run after the script that removed the clip, though the clip is gone by
// then: its children's first, then its own actions, then its method. Only a clip that scripts
// have seen can have a method.
void MovieClip::queueUnload()
{
    for (const auto& [depth, child] : m_children)
        child->queueUnload();
    for (const ClipAction& action : m_clipActions) {
        if (action.events & EventUnload)
            m_avm.queueUnloadActions(this, action.actions);
    }
    if (m_object)
        m_avm.queueUnloadEvent(this);
}

// The clip holding the main timeline of this clip's movie: its level, or the clip it was loaded into.
MovieClip* MovieClip::movieClipOfTimeline()
{
    MovieClip* clip = this;
    while (clip->m_parent && clip->m_parent->m_movie == m_movie && clip->m_url.isEmpty())
        clip = clip->m_parent;
    return clip;
}

bool MovieClip::isRemovable() const
{
    return m_parent && m_depth >= kDepthOffset && m_depth < kMaxRemovableDepth;
}

void MovieClip::swapChildren(int depth, int otherDepth)
{
    if (depth == otherDepth || !childAtDepth(depth))
        return;
    auto first = m_children.extract(depth);
    auto second = m_children.extract(otherDepth);
    auto moveTo = [this](auto& node, int newDepth) {
        node.key() = newDepth;
        node.mapped()->m_depth = newDepth;
        node.mapped()->m_fromTimeline = false;
        m_children.insert(std::move(node));
    };
    moveTo(first, otherDepth);
    if (!second.empty())
        moveTo(second, depth);
}

} // namespace swf
