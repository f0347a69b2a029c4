/*
 * Decides which leaves of an object a trigger overlaps and appends an id pair for each. The object
 * is split into leaves with world poses, those whose bounds miss the trigger's are dropped, and
 * the rest get a gap test that answers apart, overlap or unsure. Hits wait in a member list until
 * all leaves are settled, because one unsure leaf hands the whole object to Bullet's contact test.
 * Both lists are shared scratch space, so one instance cannot run two tests at once.
 */
#include "engine/physics/bullet/overlap_test.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "engine/physics/bullet/bullet_convert.h"
#include "engine/physics/bullet/overlap_probe.h"
#include "engine/physics/bullet/shape_tags.h"

namespace engine {
namespace {

// Within this of a bound, the exact test leaves the answer to Bullet's own (float) contact test.
constexpr double kBand = 1e-3;

// In doubles (Vec3), so poses a kilometre out keep their millimetres when subtracted.
Vec3 column(const btMatrix3x3& m, int i) { return {m[0][i], m[1][i], m[2][i]}; }

struct Box {
    Vec3 centre;
    std::array<Vec3, 3> axes;
    std::array<double, 3> half;
};

Box box_at(const btTransform& t, const btVector3& half) {
    const btMatrix3x3& m = t.getBasis();
    // The columns of a rotation matrix are the box's own axes seen in the world, already of unit
    // length.
    return {to_vec(t.getOrigin()), {column(m, 0), column(m, 1), column(m, 2)}, {half.x(), half.y(), half.z()}};
}

// The largest gap along the fifteen separating axes of two boxes: above zero they are apart by at
// least that much, at or below zero they overlap (by at least its size on every axis).
double box_gap(const Box& a, const Box& b) {
    const Vec3 between = b.centre - a.centre;
    double gap = -1e300;
    auto axis = [&](const Vec3& l) {
        const double length = l.length();
        // Edges nearly parallel give no axis the face axes do not already cover.
        if (length < 1e-9) return;
        // Half the width each box covers along l: its half lengths, each weighted by how far that
        // axis leans into l.
        double ra = 0, rb = 0;
        for (int i = 0; i < 3; ++i) {
            ra += a.half[i] * std::fabs(a.axes[i].dot(l));
            rb += b.half[i] * std::fabs(b.axes[i].dot(l));
        }
        // Cross products are not of unit length, so the division brings the gap back to world
        // units. Boxes of half length 0.5 with centres 1.2 apart on x give 1.2 - 0.5 - 0.5 = 0.2
        // along x.
        gap = std::max(gap, (std::fabs(between.dot(l)) - ra - rb) / length);
    };
    for (int i = 0; i < 3; ++i) axis(a.axes[i]);
    for (int i = 0; i < 3; ++i) axis(b.axes[i]);
    // Two boxes can be apart edge to edge while they overlap on all six face axes, so the nine
    // edge pairs are needed too.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) axis(a.axes[i].cross(b.axes[j]));
    }
    return gap;
}

// How far a point lies from a box (zero inside).
double point_gap(const Box& box, const Vec3& point) {
    const Vec3 local = point - box.centre;
    double squared = 0;
    for (int i = 0; i < 3; ++i) {
        // An axis on which the point lies between the faces adds nothing. A point 0.3 past one
        // face and 0.4 past another is sqrt(0.09 + 0.16) = 0.5 away.
        const double outside = std::fabs(local.dot(box.axes[i])) - box.half[i];
        if (outside > 0) squared += outside * outside;
    }
    return std::sqrt(squared);
}

// A gap of 0.002 is Apart, -0.002 is Overlap and 0.0005 is Unsure.
OverlapTest::Verdict from_gap(double gap) {
    if (gap > kBand) return OverlapTest::Verdict::Apart;
    if (gap < -kBand) return OverlapTest::Verdict::Overlap;
    return OverlapTest::Verdict::Unsure;
}

OverlapTest::Verdict two_boxes(const btBoxShape& a, const btTransform& ta, const btBoxShape& b, const btTransform& tb) {
    // The rounded box lies between its core and its full extents.
    if (box_gap(box_at(ta, a.getHalfExtentsWithMargin()), box_at(tb, b.getHalfExtentsWithMargin())) > kBand) {
        return OverlapTest::Verdict::Apart;
    }
    // Boxes that meet only in their margins fail both checks. With margins of 0.04 and faces sunk
    // 0.05 into each other, the cores are still 0.03 apart, so the answer is Unsure.
    if (box_gap(box_at(ta, a.getHalfExtentsWithoutMargin()), box_at(tb, b.getHalfExtentsWithoutMargin())) < -kBand) {
        return OverlapTest::Verdict::Overlap;
    }
    return OverlapTest::Verdict::Unsure;
}

OverlapTest::Verdict box_and_sphere(const btBoxShape& box, const btTransform& tbox, const btSphereShape& sphere,
                                    const btTransform& tsphere) {
    // The sphere is a point rounded by its radius and the box a core rounded by its margin, so
    // they touch when the centre is both amounts from the core. With margin 0.04 and radius 0.5, a
    // centre 0.6 away leaves a gap of 0.06: Apart.
    const double reach = box.getMargin() + sphere.getRadius();
    return from_gap(point_gap(box_at(tbox, box.getHalfExtentsWithoutMargin()), to_vec(tsphere.getOrigin())) - reach);
}

// The object's leaves in the world with their colliders.
void leaves_of(const btCollisionObject& o, std::vector<OverlapTest::Leaf>& out) {
    out.clear();
    auto add = [&out](const btCollisionShape* shape, const btTransform& pose) {
        const auto* tag = static_cast<const ShapeTag*>(shape->getUserPointer());
        // An untagged leaf gets collider 0, which test() passes over.
        out.push_back({shape, pose, tag ? tag->collider : 0});
    };
    const btCollisionShape* shape = o.getCollisionShape();
    if (!shape->isCompound()) {
        add(shape, o.getWorldTransform());
        return;
    }
    const auto& compound = static_cast<const btCompoundShape&>(*shape);
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        // Child transforms are relative to the object, so its world transform goes on the left.
        add(compound.getChildShape(i), o.getWorldTransform() * compound.getChildTransform(i));
    }
}

}  // namespace

bool boxes_meet(const btVector3& min_a, const btVector3& max_a, const btVector3& min_b, const btVector3& max_b) {
    return min_a.x() <= max_b.x() && max_a.x() >= min_b.x() && min_a.y() <= max_b.y() && max_a.y() >= min_b.y() &&
           min_a.z() <= max_b.z() && max_a.z() >= min_b.z();
}

OverlapTest::Verdict OverlapTest::settle(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b,
                                         const btTransform& tb) {
    // The shape type is what makes the downcasts below valid; each must stay behind its own check.
    const int ka = a.getShapeType(), kb = b.getShapeType();
    if (ka == BOX_SHAPE_PROXYTYPE && kb == BOX_SHAPE_PROXYTYPE) {
        return two_boxes(static_cast<const btBoxShape&>(a), ta, static_cast<const btBoxShape&>(b), tb);
    }
    if (ka == BOX_SHAPE_PROXYTYPE && kb == SPHERE_SHAPE_PROXYTYPE) {
        return box_and_sphere(static_cast<const btBoxShape&>(a), ta, static_cast<const btSphereShape&>(b), tb);
    }
    if (ka == SPHERE_SHAPE_PROXYTYPE && kb == BOX_SHAPE_PROXYTYPE) {
        return box_and_sphere(static_cast<const btBoxShape&>(b), tb, static_cast<const btSphereShape&>(a), ta);
    }
    if (ka == SPHERE_SHAPE_PROXYTYPE && kb == SPHERE_SHAPE_PROXYTYPE) {
        const double reach = static_cast<const btSphereShape&>(a).getRadius() + static_cast<const btSphereShape&>(b).getRadius();
        return from_gap((to_vec(tb.getOrigin()) - to_vec(ta.getOrigin())).length() - reach);
    }
    return Verdict::Unsure;
}

void OverlapTest::test(const btCollisionObject& trigger, int trigger_id, const btVector3& min, const btVector3& max,
                       const btCollisionObject& other, std::vector<std::pair<int, int>>& out) {
    const btCollisionShape& volume = *trigger.getCollisionShape();
    leaves_of(other, m_leaves);
    m_hits.clear();
    for (const Leaf& leaf : m_leaves) {
        // A trigger is not paired with its own collider.
        if (!leaf.collider || leaf.collider == trigger_id) continue;
        btVector3 leaf_min, leaf_max;
        leaf.shape->getAabb(leaf.pose, leaf_min, leaf_max);
        if (!boxes_meet(min, max, leaf_min, leaf_max)) continue;
        const Verdict v = settle(volume, trigger.getWorldTransform(), *leaf.shape, leaf.pose);
        // One leaf in doubt puts the whole object through the contact test, as before.
        if (v == Verdict::Unsure) {
            // The contact test covers every leaf again, so the hits gathered so far are left out
            // of the result; adding them as well would repeat their pairs.
            contact_test(trigger, trigger_id, other, out);
            return;
        }
        if (v == Verdict::Overlap) m_hits.push_back(leaf.collider);
    }
    for (int id : m_hits) out.emplace_back(std::min(trigger_id, id), std::max(trigger_id, id));
}

void OverlapTest::contact_test(const btCollisionObject& trigger, int trigger_id, const btCollisionObject& other,
                               std::vector<std::pair<int, int>>& out) {
    OverlapProbe probe(trigger, trigger_id, out);
    m_world.contactPairTest(const_cast<btCollisionObject*>(&trigger), const_cast<btCollisionObject*>(&other), probe);
}

}  // namespace engine
