/*
 * Ties string names to the members of five interface record classes, so that code holding only a
 * name can reach the typed member. Each block covers every data member its class declares, but
 * nothing inherited from Conditionable. The compiler checks the member pointer and not the string,
 * so a mistyped name still builds.
 */
#include "game/config/GuideDeploy.h"

ENGINE_REGISTER(FaceDeploy) {
    r.Field("id", &FaceDeploy::id);
    r.Field("name", &FaceDeploy::name);
    r.Field("icon", &FaceDeploy::icon);
}

ENGINE_REGISTER(OperateDeploy) {
    r.Field("id", &OperateDeploy::id);
    r.Field("name", &OperateDeploy::name);
    r.Field("Tips", &OperateDeploy::Tips);
}

ENGINE_REGISTER(GuideDeploy) {
    r.Field("id", &GuideDeploy::id);
    r.Field("next_to", &GuideDeploy::next_to);
    r.Field("restart_to", &GuideDeploy::restart_to);
    r.Field("button_name", &GuideDeploy::button_name);
    r.Field("rect_name", &GuideDeploy::rect_name);
    r.Field("not_force", &GuideDeploy::not_force);
    r.Field("tip_text", &GuideDeploy::tip_text);
    r.Field("offset_y", &GuideDeploy::offset_y);
    r.Field("sound", &GuideDeploy::sound);
    r.Field("imagePath", &GuideDeploy::imagePath);
    r.Field("headicon", &GuideDeploy::headicon);
    r.Field("tip_style", &GuideDeploy::tip_style);
    r.Field("down_close", &GuideDeploy::down_close);
    r.Field("center_holl", &GuideDeploy::center_holl);
    r.Field("cancel_black", &GuideDeploy::cancel_black);
    r.Field("head_scale", &GuideDeploy::head_scale);
}

// attachment is a list of int lists, while time stays plain text at this level.
ENGINE_REGISTER(InitMailDeploy) {
    r.Field("id", &InitMailDeploy::id);
    r.Field("title", &InitMailDeploy::title);
    r.Field("content", &InitMailDeploy::content);
    r.Field("attachment", &InitMailDeploy::attachment);
    r.Field("setTop", &InitMailDeploy::setTop);
    r.Field("time", &InitMailDeploy::time);
}

// comment_open is an int of which IsOpen accepts exactly 1, so 0 and 2 both read as closed.
ENGINE_REGISTER(CommentDeploy) {
    r.Field("id", &CommentDeploy::id);
    r.Field("comment_open", &CommentDeploy::comment_open);
    r.Field("real_offset", &CommentDeploy::real_offset);
    r.Field("day_seq", &CommentDeploy::day_seq);
}
