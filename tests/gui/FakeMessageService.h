#pragma once

#include <QStringList>

#include "editor/MessageService.h"

namespace korvex::testing {

// Records every message box instead of showing it, and answers questions
// with a prepared answer.
class FakeMessageService : public MessageService {
public:
    struct Shown {
        enum Kind { Message, Error, Question } kind;
        QString text;
    };

    void ShowMessage(QWidget*, const QString& text) override {
        shown.push_back({Shown::Message, text});
    }
    void ShowError(QWidget*, const QString& text) override {
        shown.push_back({Shown::Error, text});
    }
    Answer AskYesNoCancel(QWidget*, const QString& text) override {
        shown.push_back({Shown::Question, text});
        return answer;
    }

    QStringList Texts() const {
        QStringList texts;
        for (const Shown& s : shown) {
            texts << s.text;
        }
        return texts;
    }
    void Clear() { shown.clear(); }

    std::vector<Shown> shown;
    Answer answer = Answer::Cancel;
};

}  // namespace korvex::testing
