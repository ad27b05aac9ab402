// SPDX-License-Identifier: MIT
#include "project/project.h"

namespace quendrix {

void initialiseProject(Project& project) {
    project.Settings.SlideCount = "1";
    // Counts from 1 to 255 inclusive, as the table throws for slide 0.
    for (int number = 1; number <= SlideTableSize; ++number) {
        TSlide& slide = project.SlideTable[number];
        slide.Effect = "0";
        slide.Frames = "1";
        slide.Color = "1";
    }
}

void CollectEditor(Project& project, const EditorFields& fields) {
    TAppletSettings& settings = project.Settings;
    settings.Width = fields.A_width_box;
    settings.Height = fields.A_height_box;
    settings.SlideCount = fields.A_numSlides_box;
    settings.SlideRate = fields.A_slideRate_box;
    settings.Link = fields.A_linkTo;
    settings.PageTitle = fields.html_title;
    // While the check is set, the stored message and scroll speed keep their earlier values.
    if (!fields.No_Text_Check) {
        settings.Message = fields.A_text;
        settings.ScrollSpeed = fields.scroll_speedBox;
    }
    // Throws std::out_of_range if CurrentSlide is 0, by which time the settings above have already
    // been changed.
    TSlide& slide = project.currentSlide();
    slide.Effect = std::to_string(fields.S_effectType);
    slide.Params = fields.S_param;
}

}  // namespace quendrix
