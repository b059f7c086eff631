// The core test programs share the precompiled header built with this file.
