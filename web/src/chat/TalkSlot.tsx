// The composer's talk control: hold to talk.
export { HoldToTalk as TalkSlot, type HoldToTalkProps as TalkSlotProps } from "@/speech/HoldToTalk";
