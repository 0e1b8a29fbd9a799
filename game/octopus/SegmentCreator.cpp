/*
 * Keeps a chain of segment copies whose last entry is live: Update carries it along with the end
 * transform every frame. Start makes the first copy, and each ring the form generator reports
 * makes another, which takes over as the live one while its predecessor stays where it last stood.
 * Pulling back takes out the entry before the live one, so the head keeps its segment.
 */
#include "game/octopus/SegmentCreator.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/framework/TrashCollector.h"
#include "game/octopus/FormGenerator.h"
#include "game/octopus/FormMeshSegment.h"

namespace game {

EF_REGISTER_COMPONENT(SegmentCreator)

void SegmentCreator::Reflect(ef::TypeBuilder<SegmentCreator>& t) {
    t.Field("_segmentTemplate", &SegmentCreator::_segmentTemplate)
        .Field("_formGenerator", &SegmentCreator::_formGenerator)
        .Field("_endTransform", &SegmentCreator::_endTransform);
}

void SegmentCreator::Start() {
    if (_formGenerator) _formGenerator->SegmentCreated().Subscribe({this, &SegmentCreator::OnSegmentCreated});
    ef::Transform* end = _endTransform ? _endTransform.Get() : GetTransform();
    CreateSegment(end->GetPosition(), end->GetRotation());
}

void SegmentCreator::OnDestroy() {
    if (_formGenerator) _formGenerator->SegmentCreated().Unsubscribe({this, &SegmentCreator::OnSegmentCreated});
}

void SegmentCreator::OnSegmentCreated(ef::Vector3 position, ef::Quaternion rotation) { CreateSegment(position, rotation); }

void SegmentCreator::CreateSegment(const ef::Vector3& position, const ef::Quaternion& rotation) {
    if (!_segmentTemplate) {
        ef::Log::Error("SegmentCreator on '" + GetGameObject()->GetName() + "' has no body segment template");
        return;
    }
    ef::GameObject* copy = ef::Object::Instantiate(_segmentTemplate->GetGameObject(), TrashCollector::Node());
    copy->SetActive(true);
    auto* segment = copy->GetComponent<FormMeshSegment>();
    segment->Create(position, rotation);
    // Named after the index it is about to take, hence before the push: the first copy is "0".
    copy->SetName(std::to_string(_segments.size()));
    _segments.emplace_back(segment);
    // Listeners run with the new segment already in the list, so GetLastSegmet gives them the one
    // that has just been laid down.
    _segmentCreated.Invoke(segment);
    _lastSegment = ef::Ref<FormMeshSegment>(segment);
}

void SegmentCreator::Update() {
    if (!_lastSegment) return;
    ef::Transform* end = _endTransform ? _endTransform.Get() : GetTransform();
    _lastSegment->GetTransform()->SetPositionAndRotation(end->GetPosition(), end->GetRotation());
}

void SegmentCreator::RemoveLastSegement() {
    if (_segments.size() < 2) throw std::out_of_range("no laid-down body segment to remove");
    // With four entries this is index 2; the live segment then slides from index 3 to 2.
    auto it = _segments.end() - 2;
    // An entry whose object is already gone is still erased, so the count drops by one either way.
    if (*it) ef::Object::Destroy((*it)->GetGameObject());
    _segments.erase(it);
}

FormMeshSegment* SegmentCreator::GetLastSegmet() const {
    return _segments.size() >= 2 ? _segments[_segments.size() - 2].Get() : nullptr;
}

}  // namespace game
