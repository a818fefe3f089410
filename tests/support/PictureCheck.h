#pragma once
// Every key a person sees has a picture, and within a family a picture of its own: for each family
// of keyed content, the pictures its templates show resolve to files under Art/ (through the art
// mapping's aliases), and no two keys show the same picture unless the key's own picture name is an
// alias of the mapping, which shares it on purpose (the rare twin of a gem shows the normal one's).
#include <functional>
#include <string>
#include <vector>

#include "Common/ContentPictures.h"
#include "engine/core/GameObject.h"

struct PictureFamilyCheck {
    std::string name;                  // for messages: "enemy"
    PictureFamily family;
    std::vector<std::string> folders;  // resource folders of its templates; subfolders included
    struct Shown {
        std::string key;
        std::vector<std::string> pictures;  // the key's own first, then the others it shows
    };
    // What one template shows, one entry per key (a skin template holds a key per character); none
    // for a template that is not of the family.
    std::function<std::vector<Shown>(engine::GameObject*)> shown;
};

// The families the game ships, with the pictures their code shows.
const std::vector<PictureFamilyCheck>& PictureFamilies();

// Every sound clip a template or scene names has its file under Audio/ (.wav or .ogg); the music
// tracks are not shipped yet and play as silence.
std::vector<std::string> CheckClips();

// The problems of the pictures of those families under the current content root, and of the
// battle HUD's buttons (each shows a picture besides its label).
std::vector<std::string> CheckPictures(const std::vector<PictureFamilyCheck>& families);

// The pictures code picks for texts and slots: the icon before each keyword, the marks the bullet
// cards' numbers begin with ("c12", "g3"), drawn by their texts' font, and the arrows of the
// magazine slots' countdown targets.
std::vector<std::string> CheckTextPictures();
