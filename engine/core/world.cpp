/*
 * Runs the game: it owns the current scene and a persistent one, drives each frame, and creates,
 * copies, looks up and destroys objects. Component callbacks go through refresh_lifecycle, which
 * compares flags with the state last announced and does nothing while a scene is not live. Destroy
 * requests and asynchronous scene loads are only recorded when made and take effect at the end of
 * a frame. Changes to the hierarchy mark the cached lookup lists and callback orders stale, and
 * they are rebuilt before the next use.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/host.h"
#include "engine/core/scene_loader.h"

namespace engine {
namespace {

// Absorbs rounding in summed times: a destroy due at 0.1 + 0.2, stored as 0.30000000000000004,
// still counts as due when the clock reads 0.3.
constexpr double kTimeTolerance = 1e-9;

}  // namespace

World::World()
    : m_store(std::make_unique<Store>()),
      m_persistent(std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1)),
      m_scene(std::make_unique<Scene>(*this, "Untitled", -1)),
      m_assets_dir(CONVOY_ASSETS_DIR),
      m_scene_files{"scenes/menu.json", "scenes/gameplay.json"} {
    // Both scenes start live, since refresh_lifecycle ignores components of a scene that is not.
    m_persistent->m_live = true;
    m_scene->m_live = true;
}

World::~World() {
    // Objects go before the systems and schedulers their components may reach.
    m_routines.clear();
    m_timers.clear();
    // A prepared scene has not been through activate, so it is freed without the callbacks that
    // unload runs.
    m_prepared.reset();
    unload(*m_scene);
    unload(*m_persistent);
    m_scene.reset();
    m_persistent.reset();
}

// A null store is replaced by a default one, so m_store can be used without a check. The
// remembered failure refers to the old store's revision numbers and would otherwise hold back the
// new store's first save.
void World::set_store(std::unique_ptr<Store> store) {
    m_store = store ? std::move(store) : std::make_unique<Store>();
    m_failed_save.reset();
}

void World::tell_player(std::string text) {
    m_log.write(text);
    // The serial grows with each notice, so the same text told twice can still be recognised as
    // two notices. text is moved from here, which is why the listener is given the stored copy.
    m_player_notice = {std::move(text), m_player_notice.serial + 1, m_time.unscaled_time()};
    if (m_notice_listener) m_notice_listener(m_player_notice.text);
}

bool World::open_link(const std::string& url) {
    // The link is checked before the host is, so a refused address never reaches the platform.
    // False covers both a refusal and a missing host, and the log tells them apart.
    if (!link_allowed(url)) {
        m_log.write("refused link: " + url);
        return false;
    }
    if (!m_host) {
        m_log.write("no platform to open link: " + url);
        return false;
    }
    m_host->open_link(url);
    return true;
}

// ---- objects ----

GameObject& World::create_object(std::string name, GameObject* parent) {
    // A child has to live in its parent's scene; only an object without a parent goes to the
    // current scene.
    Scene& s = parent ? parent->scene() : *m_scene;
    return s.create_object(std::move(name), parent);
}

namespace {

// Copies a tree without running any lifecycle, remembering which copy belongs to which original.
class CopyMap final : public RefRemap {
public:
    // An object outside the copied tree maps to itself, so a copy keeps its references to the
    // outside world while references within the tree lead to the copied counterparts.
    GameObject* map(GameObject* original) const override {
        auto it = objects.find(original);
        return it == objects.end() ? original : it->second;
    }
    Component* map(Component* original) const override {
        auto it = components.find(original);
        return it == components.end() ? original : it->second;
    }
    std::unordered_map<GameObject*, GameObject*> objects;
    std::unordered_map<Component*, Component*> components;
};

}  // namespace

// Passes on the original's local pose. Without a parent it is applied as a world pose: an original
// at local (1, 0, 0) under a parent at (5, 0, 0) gives a copy at world (1, 0, 0).
GameObject& World::instantiate(const GameObject& original, GameObject* parent) {
    return instantiate(original, original.transform().local_position(), original.transform().local_rotation(), parent);
}

// The pose is local to parent when there is one and in world space otherwise. The copy is made in
// passes: first the objects and components, then field values, then the pose, then change hooks,
// and last the lifecycle.
GameObject& World::instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                               GameObject* parent) {
    Scene& target = parent ? parent->scene() : *m_scene;
    // Remembered rather than assumed true, because the target may itself be a scene that is still
    // being built.
    const bool live = target.m_live;
    // Build the copy while its scene is not live, so no callback sees half a copy.
    target.m_live = false;
    CopyMap map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    std::function<GameObject&(const GameObject&, GameObject*)> copy_tree = [&](const GameObject& src,
                                                                              GameObject* into) -> GameObject& {
        GameObject& dst = target.create_object(src.name(), into);
        dst.m_tag = src.m_tag;
        // Written directly, without working out the effect on children; update_active_in_hierarchy
        // on the root does that for the whole copy later.
        dst.m_active_self = src.m_active_self;
        dst.m_transform.set_local_position(src.transform().local_position());
        dst.m_transform.set_local_rotation(src.transform().local_rotation());
        dst.m_transform.set_local_scale(src.transform().local_scale());
        map.objects[const_cast<GameObject*>(&src)] = &dst;
        for (const auto& c : src.components()) {
            Component* copy = dst.add_component(c->type_info());
            // A component that could not be added is left out of the map, so references to it
            // still point at the original.
            if (!copy) continue;
            map.components[c.get()] = copy;
            pairs.emplace_back(c.get(), copy);
        }
        for (const auto& child : src.children()) copy_tree(*child, &dst);
        return dst;
    };
    GameObject& root = copy_tree(original, parent);
    // Fields wait until the whole tree exists, because a field may refer to an object or component
    // copied later than its owner.
    for (auto [src, dst] : pairs) {
        for (const Field* f : src->type_info().all_fields()) {
            // Read-only state is not carried over; the copy keeps what its constructor set.
            if (f->read_only) continue;
            void* from = f->access(const_cast<Component*>(src));
            void* to = f->access(dst);
            f->type->copy(from, to);
            // copy has just stored the original's references in the new component, and remap then
            // redirects those that point inside the tree.
            f->type->remap(to, map);
        }
    }
    // Only the root is renamed: a copy of "Crate" becomes "Crate(Clone)" and its children keep
    // their names.
    root.m_name = original.name() + "(Clone)";
    root.update_active_in_hierarchy(parent ? parent->active_in_hierarchy() : true);
    components_moved();
    if (parent) {
        root.m_transform.set_local_position(position);
        root.m_transform.set_local_rotation(rotation);
    } else {
        root.m_transform.set_position(position);
        root.m_transform.set_rotation(rotation);
    }
    // Hooks run after every field of every component is in place, so a hook that reads a second
    // field sees the copied value.
    for (auto [src, dst] : pairs) {
        for (const Field* f : src->type_info().all_fields()) {
            if (!f->read_only && f->changed) f->changed(dst);
        }
    }
    // Live again only now: the whole copy wakes once, in hierarchy order.
    target.m_live = live;
    // In a scene that is not live yet nothing wakes here; activate wakes the copy together with
    // the rest.
    if (live) refresh_lifecycle(root);
    return root;
}

// Without a delay the object is only queued, and it stays usable until process_destroys runs at
// the end of the frame. A delay counts on time(), not on unscaled_time().
void World::destroy(GameObject& object, double delay) {
    if (delay > 0) {
        m_delayed_destroys.push_back({&object, nullptr, m_time.time() + delay});
        return;
    }
    m_destroy_objects.push_back(&object);
}

void World::destroy(Component& component, double delay) {
    if (delay > 0) {
        m_delayed_destroys.push_back({nullptr, &component, m_time.time() + delay});
        return;
    }
    m_destroy_components.push_back(&component);
}

// Scenes hand over ownership of roots only, so the call climbs to the root and the whole tree
// moves, not just the given object.
void World::keep_across_scenes(GameObject& object) {
    GameObject* root = &object;
    while (root->parent()) root = root->parent();
    // Makes repeated calls harmless.
    if (&root->scene() == m_persistent.get()) return;
    std::unique_ptr<GameObject> owned = root->scene().take_root(*root);
    if (!owned) return;
    // The tree must name its new scene before joining it, since refresh_lifecycle and
    // create_object go by an object's scene.
    owned->set_scene_recursive(*m_persistent);
    m_persistent->add_root(std::move(owned));
}

// ---- lookups ----

void World::for_each_object(const std::function<void(GameObject&)>& fn) const {
    m_scene->for_each_object(fn);
    m_persistent->for_each_object(fn);
}

namespace {

// Searches depth first, testing a parent before its children and stopping at the first match. An
// inactive object ends its branch, as nothing below it can be active.
GameObject* first_active(const Scene& s, const std::function<bool(const GameObject&)>& match) {
    GameObject* found = nullptr;
    std::function<bool(GameObject&)> visit = [&](GameObject& o) {
        if (!o.active_in_hierarchy()) return false;
        if (match(o)) {
            found = &o;
            return true;
        }
        for (const auto& c : o.children()) {
            if (visit(*c)) return true;
        }
        return false;
    };
    for (const auto& root : s.roots()) {
        if (visit(*root)) break;
    }
    return found;
}

}  // namespace

GameObject* World::find(std::string_view name_or_path) const {
    if (name_or_path.find('/') != std::string_view::npos) {
        std::string_view path = name_or_path;
        // "/Canvas/Score" and "Canvas/Score" mean the same path. front() is valid because the text
        // holds at least the slash just found.
        if (path.front() == '/') path.remove_prefix(1);
        for (const Scene* s : {m_scene.get(), m_persistent.get()}) {
            GameObject* o = s->find_path(path);
            // An inactive match in the current scene does not end the search; the persistent scene
            // is tried as well.
            if (o && o->active_in_hierarchy()) return o;
        }
        return nullptr;
    }
    for (const Scene* s : {m_scene.get(), m_persistent.get()}) {
        if (GameObject* o = first_active(*s, [&](const GameObject& g) { return g.name() == name_or_path; })) return o;
    }
    return nullptr;
}

GameObject* World::find_with_tag(std::string_view tag) const {
    for (const Scene* s : {m_scene.get(), m_persistent.get()}) {
        if (GameObject* o = first_active(*s, [&](const GameObject& g) { return g.tag() == tag; })) return o;
    }
    return nullptr;
}

std::vector<GameObject*> World::find_all_with_tag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for_each_object([&](GameObject& o) {
        if (o.active_in_hierarchy() && o.tag() == tag) out.push_back(&o);
    });
    return out;
}

// is_instance uses dynamic_cast for registered classes, so subclasses match too. The list comes
// from m_lists, which components_moved invalidates; a change to the hierarchy that skipped that
// call could leave an outdated answer here.
Component* World::find_object_of_type(const TypeInfo& type) const {
    auto match = [](Component& c, const void* arg) -> void* {
        return static_cast<const TypeInfo*>(arg)->is_instance(c) ? &c : nullptr;
    };
    const std::vector<void*>& found = m_lists.of(&type, match, &type, {m_scene.get(), m_persistent.get()});
    return found.empty() ? nullptr : static_cast<Component*>(found.front());
}

// ---- lifecycle ----

void World::refresh_lifecycle(GameObject& object) {
    // Index loops: callbacks may add components or children.
    for (std::size_t i = 0; i < object.m_components.size(); ++i) refresh_lifecycle(*object.m_components[i]);
    // Children follow the object's own components, so a parent wakes before its children.
    for (std::size_t i = 0; i < object.m_children.size(); ++i) refresh_lifecycle(*object.m_children[i]);
}

// Brings one component in line with its flags: awake at most once, then on_enable or on_disable
// whenever the wanted state differs from m_live. Calling it with nothing changed has no effect.
void World::refresh_lifecycle(Component& c) {
    GameObject& o = *c.m_object;
    if (!o.m_scene->m_live) return;
    if (o.m_active_in_hierarchy && !c.m_awoken && !c.m_destroying) {
        // Set before the callback, so a nested refresh from inside awake() does not wake the
        // component twice. m_live is handled the same way below.
        c.m_awoken = true;
        c.awake();
    }
    // Awake may have changed either flag, so read them again.
    const bool should_live = o.m_active_in_hierarchy && c.m_enabled && c.m_awoken && !c.m_destroying;
    if (should_live && !c.m_live) {
        c.m_live = true;
        c.on_enable();
        // m_start_queued keeps a component that is switched off and on again before its start from
        // being queued twice.
        if (!c.m_started && !c.m_start_queued) {
            c.m_start_queued = true;
            m_pending_starts.push_back(&c);
        }
    } else if (!should_live && c.m_live) {
        c.m_live = false;
        c.on_disable();
    }
}

void World::object_deactivated(GameObject& object) {
    for (auto& s : m_systems) s->object_deactivated(*this, object);
}

void World::run_pending_starts() {
    // A start may enable others; they start after it returns, in this same pass.
    for (std::size_t i = 0; i < m_pending_starts.size(); ++i) {
        // The entry reads empty when the component was freed while it waited.
        Component* c = m_pending_starts[i].get();
        if (!c) continue;
        c->m_start_queued = false;
        // A component disabled before its turn is dropped from the queue. As its queued flag is
        // already cleared and m_started is still false, the next enabling queues it again.
        if (!c->m_live || c->m_started) continue;
        c->m_started = true;
        c->start();
    }
    m_pending_starts.clear();
}

void World::hierarchy_changed() { components_moved(); }

void World::components_moved() {
    // Only marks the orders stale, so many changes in one frame cost a single rebuild.
    m_order_dirty = true;
    m_lists.invalidate();
}

// Only active objects can have live components, so the frame order is the lookups' walk; it is a
// copy, since a callback during the frame may change the lists while the frame goes through it.
// Most components leave most callbacks empty: calling those would only cost a visit each.
void World::rebuild_order() {
    if (!m_order_dirty) return;
    m_update_order.clear();
    m_fixed_order.clear();
    m_late_order.clear();
    for (Component* c : m_lists.all({m_scene.get(), m_persistent.get()})) {
        const TypeInfo& type = c->type_info();
        if (type.runs_update()) m_update_order.push_back(c);
        if (type.runs_fixed_update()) m_fixed_order.push_back(c);
        if (type.runs_late_update()) m_late_order.push_back(c);
    }
    m_order_dirty = false;
}

bool World::invoke(Component& c, std::string_view op, double delay, double rate) {
    const Operation* operation = c.type_info().operation(op);
    // A timer has no value to pass, so an operation that takes an argument is refused just like an
    // unknown name.
    if (!operation || operation->arg != ArgKind::None) {
        m_log.write(c.class_name() + " on " + c.game_object().path() + " has no operation \"" + std::string(op) +
                    "\" without arguments to call on a timer");
        return false;
    }
    m_timers.add(c, *operation, m_time.time(), delay, rate);
    return true;
}

// ---- the frame ----

void World::frame(double unscaled_dt) {
    // The number of fixed steps depends on the elapsed time and may be zero, in which case no
    // fixed_update runs this frame.
    const int steps = m_time.begin_frame(unscaled_dt);
    m_input.begin_frame(m_time.frame_count());
    m_routines.set_clock(m_time.frame_count(), m_time.time());
    for (std::size_t i = 0; i < m_systems.size(); ++i) m_systems[i]->frame_start(*this, m_time.unscaled_delta_time());
    run_pending_starts();

    for (int i = 0; i < steps; ++i) run_fixed_step();

    // Fixed steps may have enabled new components; starting them now lets them take part in this
    // frame's updates.
    run_pending_starts();
    rebuild_order();
    for (std::size_t i = 0; i < m_update_order.size(); ++i) {
        Component* c = m_update_order[i];
        // Checked at each visit, because an earlier update in this loop may have disabled the
        // component. One enabled during the loop waits until it has started.
        if (c->m_live && c->m_started) c->update();
    }
    // Timers and routines run between the two passes, so late_update sees their results.
    m_timers.run_due(m_time.time());
    m_routines.run_due();
    for (std::size_t i = 0; i < m_late_order.size(); ++i) {
        Component* c = m_late_order[i];
        if (c->m_live && c->m_started) c->late_update();
    }
    for (auto& s : m_systems) s->frame_end(*this, m_time.unscaled_delta_time());

    // Destroys come after the last callbacks, a scene switch after the destroys, and saving last,
    // so it includes changes made by either.
    process_destroys();
    advance_load();
    save_progress();
}

// A save that fails (read-only folder, full disk) is retried at the next change rather than every
// frame; the player hears of it once, and again when saving works once more.
void World::save_progress() {
    // Example: if saving revision 7 fails, m_failed_save holds 7 and later frames return here
    // until a change moves the store to another revision. An empty m_failed_save equals no
    // revision.
    if (!m_store->dirty() || m_failed_save == m_store->revision()) return;
    const bool was_failing = m_failed_save.has_value();
    Status s = m_store->flush();
    if (s) {
        m_failed_save.reset();
        if (was_failing) tell_player("progress is saved again");
        return;
    }
    m_failed_save = m_store->revision();
    // The player was told at the first failure, so further ones go only to the log.
    if (was_failing) {
        m_log.write("could not save progress: " + s.message());
        return;
    }
    tell_player("could not save progress: " + s.message() + "; trying again at the next change");
}

void World::run_fixed_step() {
    // Repeated for each step, so components enabled by one step take part in the next step of the
    // same frame.
    run_pending_starts();
    rebuild_order();
    m_time.begin_fixed_step();
    for (std::size_t i = 0; i < m_fixed_order.size(); ++i) {
        Component* c = m_fixed_order[i];
        if (c->m_live && c->m_started) c->fixed_update();
    }
    // Systems step after the components, and so work with what fixed_update set in this same step.
    for (auto& s : m_systems) s->fixed_step(*this, Time::kFixedStep);
    m_time.end_fixed_step();
}

// ---- destroying ----

void World::process_destroys() {
    const double now = m_time.time();
    for (auto& d : m_delayed_destroys) {
        if (d.due > now + kTimeTolerance) continue;
        if (d.object) m_destroy_objects.push_back(d.object);
        if (d.component) m_destroy_components.push_back(d.component);
        // Marks the entry as handled for the sweep below, which also drops entries whose target
        // has died in the meantime.
        d.due = -1;
    }
    std::erase_if(m_delayed_destroys, [](const DelayedDestroy& d) { return d.due < 0 || (!d.object && !d.component); });

    // An on_destroy may destroy more; keep going until nothing is left.
    while (!m_destroy_objects.empty() || !m_destroy_components.empty()) {
        // The batch is moved out because on_destroy may add to the member list, which must not
        // change while it is being walked.
        auto components = std::move(m_destroy_components);
        m_destroy_components.clear();
        for (auto& c : components) {
            // Empty when an earlier destroy already freed the component, for instance after two
            // requests for the same one.
            if (c) destroy_now(*c);
        }
        auto objects = std::move(m_destroy_objects);
        m_destroy_objects.clear();
        for (auto& o : objects) {
            if (o) destroy_now(*o);
        }
    }
}

// The flag goes up first, so refresh_lifecycle sees the component as no longer wanted and calls
// on_disable before on_destroy. A component that never woke gets no on_destroy.
void World::destroy_now(Component& c) {
    if (c.m_destroying) return;
    c.m_destroying = true;
    refresh_lifecycle(c);
    if (c.m_awoken) c.on_destroy();
    for (auto& s : m_systems) s->component_destroyed(*this, c);
    m_routines.stop_owned_by(c);
    m_timers.cancel_all(c);
    auto& list = c.m_object->m_components;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    // Erasing the owning pointer frees c, so systems, routines and timers must have let go of it
    // before this.
    if (it != list.end()) list.erase(it);
    components_moved();
}

// Marks the whole tree before any callback runs, so nothing in it can be woken or enabled again,
// and a separate destroy of a child returns at once.
void World::mark_destroying(GameObject& o) {
    o.m_destroying = true;
    for (auto& c : o.m_components) c->m_destroying = true;
    for (auto& child : o.m_children) mark_destroying(*child);
}

void World::end_object(GameObject& o) {
    // Every component of the object is disabled before the first on_destroy, so that callback
    // finds its neighbours still allocated but no longer live. Children follow after their parent.
    for (auto& c : o.m_components) {
        if (c->m_live) {
            c->m_live = false;
            c->on_disable();
        }
    }
    for (auto& c : o.m_components) {
        if (c->m_awoken) c->on_destroy();
        for (auto& s : m_systems) s->component_destroyed(*this, *c);
        m_timers.cancel_all(*c);
    }
    m_routines.stop_owned_by(o);
    for (auto& child : o.m_children) end_object(*child);
}

void World::destroy_now(GameObject& o) {
    if (o.m_destroying) return;
    mark_destroying(o);
    end_object(o);
    std::unique_ptr<GameObject> owned;
    // A child is owned by its parent's list and a root by its scene, so ownership is taken from
    // the matching place. The callbacks have finished by then.
    if (GameObject* parent = o.m_parent) {
        auto& siblings = parent->m_children;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &o; });
        if (it != siblings.end()) {
            owned = std::move(*it);
            siblings.erase(it);
        }
    } else {
        owned = o.m_scene->take_root(o);
    }
    components_moved();
    // owned goes out of scope here: every Ref to the object and its components reads empty now.
}

// ---- scenes ----

std::filesystem::path World::scene_file(int build_index) const {
    // An index out of range gives an empty path, which build_scene turns into an error.
    if (build_index < 0 || build_index >= static_cast<int>(m_scene_files.size())) return {};
    return m_assets_dir / m_scene_files[static_cast<std::size_t>(build_index)];
}

Status World::build_scene(int build_index, std::unique_ptr<Scene>& out) {
    const std::filesystem::path file = scene_file(build_index);
    if (file.empty()) {
        return Status::error("no scene with build index " + std::to_string(build_index) + " (there are " +
                             std::to_string(m_scene_files.size()) + ")");
    }
    // The scene is named after its file without folder or extension: index 0, "scenes/menu.json",
    // becomes "menu".
    auto scene = std::make_unique<Scene>(*this, file.stem().string(), build_index);
    SceneLoader loader(*this);
    Status s = loader.load(file, *scene);
    // out is set only after a successful load, so a failure leaves the caller's pointer as it was.
    if (!s) return s;
    out = std::move(scene);
    return Status::ok();
}

// Builds and switches within the call. The current scene is not touched until the new one has
// loaded, so a failed load leaves the game where it was.
Status World::load_scene(int build_index) {
    std::unique_ptr<Scene> scene;
    Status s = build_scene(build_index, scene);
    if (!s) return s;
    switch_to(std::move(scene));
    return Status::ok();
}

// Only records the request; advance_load does the work at the end of coming frames. A scene
// already prepared for an earlier request is thrown away.
std::shared_ptr<const SceneLoad> World::load_scene_async(int build_index) {
    m_prepared.reset();
    // Whoever waits on a load that a newer one replaces is told it will not finish.
    if (m_load) m_load->m_error = "replaced by a load of scene " + std::to_string(build_index);
    m_load = std::make_shared<SceneLoad>(build_index);
    return m_load;
}

void World::advance_load() {
    if (!m_load) return;
    SceneLoad& load = *m_load;
    if (load.m_stage == 0) {
        // Prepare the whole scene now; it goes live at the end of the next frame.
        Status s = build_scene(load.m_build_index, m_prepared);
        if (!s) {
            // Stored before m_load is released, because load refers into it. A caller holding the
            // shared pointer can still read the error.
            load.m_error = s.message();
            m_failure = s.message();
            m_log.write("scene load failed: " + s.message());
            m_load.reset();
            return;
        }
        load.m_progress = 0.9;
        load.m_stage = 1;
        return;
    }
    load.m_progress = 1.0;
    load.m_done = true;
    // Cleared before the switch, so a new load requested by a callback during the switch is not
    // wiped out.
    m_load.reset();
    switch_to(std::move(m_prepared));
}

void World::unload(Scene& scene) {
    // Every object of the scene ends as if destroyed, then the scene is freed with them.
    for (const auto& root : scene.roots()) {
        mark_destroying(*root);
        end_object(*root);
    }
    // Cleared only after the callbacks, and from then on refresh_lifecycle ignores whatever is
    // left in the scene.
    scene.m_live = false;
}

void World::switch_to(std::unique_ptr<Scene> scene) {
    unload(*m_scene);
    m_destroy_objects.clear();
    m_destroy_components.clear();
    // Frees the old scene, which empties the references to its objects; the sweep below relies on
    // that to find its delayed destroys.
    m_scene = std::move(scene);
    // Delayed destroys of the old scene's objects went with them.
    std::erase_if(m_delayed_destroys, [](const DelayedDestroy& d) { return !d.object && !d.component; });
    components_moved();
    // m_scene already points to the new scene, so lookups made in awake() or on_enable() search it
    // and not the old one.
    activate(*m_scene);
    for (auto& s : m_systems) s->scene_switched(*this, *m_scene);
}

void World::activate(Scene& scene) {
    // Must come first, or refresh_lifecycle would return at once for each component.
    scene.m_live = true;
    // A waking component may move its root elsewhere (objects kept across scenes), so walk a copy.
    std::vector<Ref<GameObject>> roots;
    for (const auto& r : scene.m_roots) roots.emplace_back(r.get());
    for (const auto& r : roots) {
        // Skips roots freed by an earlier callback. One that moved to the persistent scene is
        // still refreshed, as that scene is live too.
        if (r) refresh_lifecycle(*r);
    }
}

}  // namespace engine
