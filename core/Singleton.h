#pragma once
#include <mutex>

#include "core/ManagedBehaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

// Access to a single-instance service placed in the scene data. It finds the live component and
// caches it until it is destroyed; it never creates one, and gives nothing once quitting.
template <class T>
class Singleton : public ManagedBehaviour {
public:
    static T* Instance() {
        if (m_ShuttingDown) return nullptr;
        std::lock_guard<std::mutex> lock(m_Lock);
        FindInstance();
        return m_Instance.Get();
    }

    static void FindInstance() {
        if (!m_Instance) m_Instance = engine::FindFirst<T>();
    }

    void OnApplicationQuit() override { m_ShuttingDown = true; }

    static void ResetForTests() {
        m_ShuttingDown = false;
        m_Instance = nullptr;
    }

private:
    static inline bool m_ShuttingDown = false;
    static inline std::mutex m_Lock;
    static inline engine::Ref<T> m_Instance;
};
