#pragma once

// The screens of the trainer, each created the first time it is shown.
enum class ScreenId { Титул, Справка, Рез, Рус1, Рус2, Рус4, Рус5, Анг1, Анг2, Анг4 };
