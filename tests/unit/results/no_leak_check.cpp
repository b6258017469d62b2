// The test builds of the results helper run set-user-ID or change their user id, and such a
// process may not be traced; the leak checker traces its own process at exit, so it stays off.
extern "C" int __lsan_is_turned_off()
{
    return 1;
}
